// The board's print: the mouse tool before the dialog, a cancelled dialog changing nothing, and
// a confirmed job dropping objects past the drawing area, printing the board and clearing it;
// the paper shows what the child saw inside the area wherever the board stands on the page.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "board_fixture.h"
#include "runtime/platform/file_io.h"
#include "runtime/platform/pdf_print_device.h"
#include "support/printed_paper.h"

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
    drag({150, 150}, {250, 150});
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

// "Print to File" into a folder that takes no file: the board keeps its strokes and every
// object where it lay (the one past the area included), and the log says why in one line.
TEST_F(BoardPrintTest, AFailedPrintKeepsTheBoardAsItWasAndSaysWhy) {
  const int insideAt = board->asContainer()->indexOf(inside.get());
  const int outsideAt = board->asContainer()->indexOf(outside.get());
  {
    rt::WriteFailPoint readOnly(kOut, EROFS);
    print(true);
  }
  EXPECT_FALSE(std::filesystem::exists(kOut / "board.pdf"));
  EXPECT_EQ(drawnStrokes(), 1);
  EXPECT_EQ(board->asContainer()->indexOf(inside.get()), insideAt);
  EXPECT_EQ(board->asContainer()->indexOf(outside.get()), outsideAt);
  int failures = 0;
  for (const auto& l : t.logs().lines())
    if (l.starts_with("drawing board: not printed")) {
      ++failures;
      EXPECT_NE(l.find("Read-only file system"), std::string::npos) << l;
    }
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(boardCtl().nowTool(), "mouse");
}

// Where the board stands on the page; the drawing area stays at (100, 100) to (500, 400) and
// lies wholly on the board in each placement.
struct Placement {
  const char* name;
  double x, y, scale;
};

class BoardPlacementPrintTest : public BoardTest, public ::testing::WithParamInterface<Placement> {
 protected:
  // A page point in the board's own space, which is also the paper's (one unit to one point).
  rt::Point onBoard(rt::Point page) const {
    return {(page.x - GetParam().x) / GetParam().scale, (page.y - GetParam().y) / GetParam().scale};
  }
  // A sticker that looks 40 by 40 on the page, centred on its position as sticker art is.
  std::shared_ptr<rt::MovieClip> sticker(int n, rt::Point page, std::uint32_t colour) {
    const double half = 20 / GetParam().scale;
    auto s = clip("immage" + std::to_string(n));
    s->addChild(box("art", -half, -half, 2 * half, 2 * half, colour));
    const rt::Point at = onBoard(page);
    s->setPosition(at.x, at.y);
    return s;
  }
};

TEST_P(BoardPlacementPrintTest, ThePaperShowsWhatLayInsideTheAreaAndNothingThatStuckOut) {
  const Placement& p = GetParam();
  show(Art{.boardX = p.x, .boardY = p.y, .boardScale = p.scale});
  struct Case {
    const char* what;
    rt::Point centre;  // on the page
    bool kept;
  };
  const Case cases[] = {
      {"inside", {300, 250}, true},
      {"touching the bottom-right corner", {480, 380}, true},
      {"past the right edge", {490, 250}, false},
      {"past the bottom edge", {300, 395}, false},
      {"past the left edge", {110, 250}, false},
      {"past the top edge", {300, 110}, false},
  };
  std::vector<std::uint32_t> colours;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    colours.push_back(0x101010u * static_cast<std::uint32_t>(i + 1) + 0x0000C0u);
    board->addChild(sticker(static_cast<int>(i) + 1, cases[i].centre, colours.back()));
  }
  // A rectangle drawn with the shape tool inside the area.
  t.press(20, 590);
  releaseOn("shape_btn");
  drag({380, 300}, {430, 350});
  const std::uint32_t fill = boardCtl().nowColor();

  const std::filesystem::path pdf = kOut / (std::string(p.name) + ".pdf");
  std::filesystem::remove(pdf);
  {
    rt::PdfPrintDevice device(pdf, true);
    rt::PrintDeviceOverride use(device);
    pressAndRelease("printBtn");
  }
  const auto paper = test::printedPaper(pdf);
  ASSERT_TRUE(paper) << pdf;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const rt::Point at = onBoard(cases[i].centre);
    EXPECT_EQ(paper->rgbAt(at.x, at.y), cases[i].kept ? colours[i] : 0xFFFFFFu);
  }
  const rt::Point shape = onBoard({405, 325});
  EXPECT_EQ(paper->rgbAt(shape.x, shape.y), fill);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, BoardPlacementPrintTest,
    ::testing::Values(Placement{"origin", 0, 0, 1}, Placement{"offset", 40, 30, 1},
                      Placement{"enlarged", 20, 10, 1.25}, Placement{"shrunk", 60, 50, 0.8}),
    [](const ::testing::TestParamInfo<Placement>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace lectern::drawing::board::testing
