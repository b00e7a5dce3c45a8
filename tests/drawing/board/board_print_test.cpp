// The board's print: the mouse tool before the dialog, a cancelled dialog changing nothing, and
// a confirmed job dropping objects past the drawing area, printing the board and clearing it.
#include <gtest/gtest.h>

#include <filesystem>

#include "board_fixture.h"
#include "runtime/platform/pdf_print_device.h"

namespace lectern::drawing::board::testing {
namespace {

const std::filesystem::path kOut = std::filesystem::path(LECTERN_BUILD_DIR) / "board_print";

class BoardPrintTest : public BoardTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(kOut);
    std::filesystem::remove(kOut / "board.pdf");
    show();
    pressAndRelease("brushBtn");
    stroke({150, 150}, {250, 150});
    inside = box("immage1", 200, 200, 40, 40, 0x00FF00);
    outside = box("immage2", 490, 200, 40, 40, 0x0000FF);  // judged centred: to x 510
    board->addChild(inside);
    board->addChild(outside);
  }
  void print(bool confirm) {
    rt::PdfPrintDevice device(kOut / "board.pdf", confirm);
    rt::PrintDeviceOverride use(device);
    t.logs().clear();
    pressAndRelease("printBtn");
  }
  std::shared_ptr<rt::MovieClip> inside, outside;
};

TEST_F(BoardPrintTest, ACancelledDialogLeavesTheMouseToolAndEveryObject) {
  print(false);
  EXPECT_EQ(boardCtl().nowTool(), "mouse");
  EXPECT_FALSE(penCursor->visible());
  EXPECT_EQ(count("stopTOOL"), 1);
  EXPECT_TRUE(board->contains(inside.get()));
  EXPECT_TRUE(board->contains(outside.get()));
  EXPECT_EQ(drawnStrokes(), 1);
  EXPECT_FALSE(std::filesystem::exists(kOut / "board.pdf"));
}

TEST_F(BoardPrintTest, AConfirmedJobPrintsTheBoardWithinTheAreaAndClearsIt) {
  print(true);
  EXPECT_EQ(count("stopTOOL"), 2);
  // Top-most first: the object past the area, then the one inside.
  const std::vector<std::string> want = {"up:false", "buttomfalse", "leftfalse", "righttrue",
                                         "up:false", "buttomfalse", "leftfalse", "rightfalse"};
  std::vector<std::string> got;
  for (const auto& l : t.logs().lines())
    if (l.starts_with("up:") || l.starts_with("buttom") || l.starts_with("left") ||
        l.starts_with("right"))
      got.push_back(l);
  EXPECT_EQ(got, want);
  ASSERT_TRUE(std::filesystem::exists(kOut / "board.pdf"));
  EXPECT_GT(std::filesystem::file_size(kOut / "board.pdf"), 0u);
  EXPECT_TRUE(strokes().empty());
  EXPECT_FALSE(board->contains(inside.get()));
  EXPECT_FALSE(board->contains(outside.get()));
  EXPECT_TRUE(board->childByName("paper"));
  EXPECT_EQ(boardCtl().nowTool(), "mouse");
}

}  // namespace
}  // namespace lectern::drawing::board::testing
