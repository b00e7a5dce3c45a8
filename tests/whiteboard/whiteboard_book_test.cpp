// End to end: the sample book's home page opens the whiteboard; a Chinese note typed through
// the input method is saved on close and found again on the next visit.
#include <gtest/gtest.h>

#include "runtime/display/text_field.h"
#include "runtime/platform/file_io.h"
#include "runtime/platform/standard_folders.h"
#include "runtime/platform/temp_folder.h"
#include "shell/shell_host.h"
#include "shell/shell_main.h"
#include "support/folder_platform.h"
#include "support/test_stage.h"
#include "whiteboard/white_board_main.h"

namespace lectern::whiteboard {
namespace {

const std::filesystem::path kApp = LECTERN_APP_DIR;

// The platform and the application folder are state shared by the whole process. They are set
// before a test starts the book and taken back after it, or the next test would still see this
// one's folders.
class WhiteboardBookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::overrideApplicationFolder(kApp);
    shell::Main::usePlatform(std::make_shared<test::FolderPlatform>(
        kApp, docs.path(), std::vector<std::filesystem::path>{spare.path()}));
  }
  void TearDown() override {
    shell::Main::usePlatform(nullptr);
    rt::overrideApplicationFolder(std::nullopt);
  }
  void startBook() {
    host = std::make_unique<shell::ShellHost>(t.stage());
    ASSERT_TRUE(host->start(kApp));
    t.frames(80);  // the opening animation, then the home page
    ASSERT_TRUE(t.find("open_wb"));
  }
  void openBoard() {
    // The press itself opens the board, so the release can be given at the corner, away from the
    // button.
    ASSERT_TRUE(t.pressNamed("open_wb"));
    t.release(0, 0);
    t.frames(2);
    ASSERT_TRUE(t.find("textArea")) << "the whiteboard is not on show";
  }
  rt::TextField& textArea() { return static_cast<rt::TextField&>(*t.find("textArea")); }

  // Members are destroyed in reverse order: the host goes before the stage it was built on, and
  // the folders go last.
  rt::testing::TempFolder docs;
  rt::testing::TempFolder spare;
  test::TestStage t;
  std::unique_ptr<shell::ShellHost> host;
};

TEST_F(WhiteboardBookTest, ANoteTypedThroughTheInputMethodIsThereOnTheNextVisit) {
  startBook();
  openBoard();
  ASSERT_TRUE(t.clickNamed("textArea"));
  // Composed text is provisional: what is typed next takes its place, so the note ends up with the
  // typed characters alone.
  t.backend().textComposition("ke");
  t.backend().textComposition("課");
  t.type("課本");
  t.backend().textComposition("di");
  t.type("第三頁");
  EXPECT_EQ(textArea().text(), "課本第三頁");
  ASSERT_TRUE(t.clickNamed("add_btn"));
  ASSERT_TRUE(t.clickNamed("textArea"));
  t.type("作業");

  ASSERT_TRUE(t.clickNamed("close_wb"));
  t.frames(2);
  EXPECT_FALSE(t.find("textArea"));
  ASSERT_TRUE(t.find("open_wb"));  // back on the home page
  EXPECT_TRUE(std::filesystem::exists(docs / "marn5.xml"));

  openBoard();
  auto* board = whiteBoardMain::instance.get();
  ASSERT_TRUE(board);
  EXPECT_EQ(board->rows(), (std::vector<shell::RecordRow>{{"1", "課本第三頁"}, {"2", "作業"}}));
  EXPECT_EQ(textArea().text(), "作業");
}

TEST_F(WhiteboardBookTest, NotesThatTheDocumentsFolderCouldNotTakeAreThereAfterARestart) {
  startBook();
  openBoard();
  ASSERT_TRUE(t.clickNamed("textArea"));
  t.type("磁碟已滿");
  {
    // Writes into the documents folder fail for lack of space until this block ends, so the board
    // has to be closed inside it. The notes then go to the spare folder, and the home page still
    // comes back.
    rt::WriteFailPoint full(docs.path(), ENOSPC);
    ASSERT_TRUE(t.clickNamed("close_wb"));
    t.frames(2);
  }
  ASSERT_TRUE(t.find("open_wb"));
  EXPECT_FALSE(std::filesystem::exists(docs / "marn5.xml"));
  EXPECT_TRUE(t.logs().containsSubstring("saved to " + (spare / "marn5.xml").string()));

  // The old host has to go first: the assignment in startBook would build the new one on the same
  // stage while the old one still existed.
  host.reset();
  startBook();
  openBoard();
  EXPECT_EQ(whiteBoardMain::instance.get()->rows(),
            (std::vector<shell::RecordRow>{{"1", "磁碟已滿"}}));
  // The documents folder can be written again, so this save goes there and the spare copy is
  // removed.
  ASSERT_TRUE(t.clickNamed("close_wb"));
  t.frames(2);
  EXPECT_TRUE(std::filesystem::exists(docs / "marn5.xml"));
  EXPECT_FALSE(std::filesystem::exists(spare / "marn5.xml"));
}

}  // namespace
}  // namespace lectern::whiteboard
