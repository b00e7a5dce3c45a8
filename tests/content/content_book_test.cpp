// The sample book's content pages driven through the shell: the recorder book of section 2-1 paged
// up and down with btn_up and btn_down on to its drawing board of the second form, a page of the
// first form whose controller is not built, and a controller's exit() reaching the shell before
// the next page starts.
#include <gtest/gtest.h>

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "shell/shell_api.h"
#include "support/book_session.h"

namespace lectern::content {
namespace {

class ContentBookTest : public test::BookSessionTest {
 protected:
  ContentBookTest()
      : BookSessionTest({.documents = "content_book_documents",
                         .open = {"dir2", "section1"},
                         .moduleSounds = false}) {}
};

TEST_F(ContentBookTest, TheSequencePagesUpAndDownThroughTheShell) {
  pressAndLoad("content4");
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->loadItem(), "content4");
  struct Step {
    const char* press;
    const char* page;
  };
  const Step steps[] = {{"btn_down", "content41"}, {"btn_down", "content42"},
                        {"btn_up", "content41"},   {"btn_up", "content4"},
                        {"btn_down", "content41"}, {"btn_down", "content42"},
                        {"btn_down", "content43"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.press) + " to " + s.page);
    t.logs().clear();
    pressAndLoad(s.press);
    EXPECT_EQ(nowPage(), s.page);
    EXPECT_TRUE(t.logs().contains(std::string("開啟") + s.page + "頁面，種類為0"));
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->loadItem(), s.page);
  }
  // content43 is a drawing board of the second form, which pages on as the board does; the
  // animation page after it leads on by a content button.
  EXPECT_EQ(page()->dispatchForm(), DispatchForm::Second);
  EXPECT_EQ(page()->controllerClass(), "DrawBoard");
  pressAndLoad("btn_down");
  EXPECT_EQ(nowPage(), "content44");
  EXPECT_EQ(page()->controllerClass(), "SwfPlayer");
  pressAndLoad("content45");
  EXPECT_EQ(nowPage(), "content45");
  EXPECT_EQ(page()->controllerClass(), "fakeBucket");
  pressAndLoad("btn_up");
  EXPECT_EQ(nowPage(), "content44");
  pressAndLoad("backPrev");
  EXPECT_EQ(nowPage(), "section1");
}

TEST_F(ContentBookTest, APageOfTheFirstFormWhoseControllerIsNotBuiltRunsAsAPlainPage) {
  ScopedController absent("SwfPlayer", std::nullopt);
  t.logs().clear();
  shell().changePage("content44");
  t.frames(2);
  ASSERT_NE(page(), nullptr);
  EXPECT_EQ(page()->dispatchForm(), DispatchForm::First);
  EXPECT_TRUE(t.logs().contains("SWF"));
  EXPECT_TRUE(
      t.logs().contains("Error : 活動 loadSwf 的控制器 SwfPlayer 尚未建置,頁面不啟動活動。"));
  EXPECT_EQ(page()->controller(), nullptr);
  pressAndLoad("backDir");
  EXPECT_EQ(nowPage(), "dir2");
}

// A controller that writes a volume back to the shell on its exit, as the players do.
class VolumeProbe : public ActivityController, public Exits {
 public:
  explicit VolumeProbe(ContentPage& page) : page_(page) {}
  void init() {}
  void exit() override {
    if (shell::ShellApi* s = shell::shellOf(page_)) s->setNowVolume(0.25);
  }

 private:
  ContentPage& page_;
};

TEST_F(ContentBookTest, AnExitRunsWhileThePageStillStandsUnderTheShell) {
  ScopedController probe("btnOnly", controllerClassOf<VolumeProbe>());
  pressAndLoad("content4");
  EXPECT_EQ(shell().nowVolume(), 1);
  pressAndLoad("backPrev");
  EXPECT_EQ(nowPage(), "section1");
  EXPECT_EQ(shell().nowVolume(), 0.25);
}

// Offers the tool hand-over and writes its start and the hand-over into the log.
class HandOverProbe : public ActivityController, public TakesToolHandOver {
 public:
  explicit HandOverProbe(ContentPage&) {}
  void init() { rt::log("#init"); }
  void specOne() override { rt::log("#specOne"); }
  void specTwo() override { rt::log("#specTwo"); }
};

TEST_F(ContentBookTest, AHandOverReachesTheControllerAfterTheNewPageHasStarted) {
  ScopedController probe("btnOnly", controllerClassOf<HandOverProbe>());
  t.logs().clear();
  shell().changePageWtihFunc("content4", 2);
  t.frames(2);
  ASSERT_NE(page(), nullptr);
  const int init = t.logs().indexOf("#init");
  const int kind = t.logs().indexOf("kind:2");
  ASSERT_GE(init, 0);
  ASSERT_GT(kind, init);
  EXPECT_EQ(t.logs().lines()[kind + 1], "#specTwo");
  EXPECT_EQ(t.logs().indexOf("#specTwo", kind + 2), -1);  // once
  EXPECT_EQ(shell().cycle()->kind(), 0);

  // The kind lasted one page change: the next one hands nothing over.
  t.logs().clear();
  shell().changePage("content41");
  t.frames(2);
  EXPECT_EQ(nowPage(), "content41");
  EXPECT_TRUE(t.logs().contains("#init"));
  EXPECT_TRUE(t.logs().contains("kind:0"));
  EXPECT_EQ(t.logs().indexOf("#specOne"), -1);
  EXPECT_EQ(t.logs().indexOf("#specTwo"), -1);
}

}  // namespace
}  // namespace lectern::content
