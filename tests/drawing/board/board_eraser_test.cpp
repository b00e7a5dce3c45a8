// The board's rubber-band eraser: the rectangle on the page, the dimmed preview by painted
// pixels, the removal of whole objects at the release, and what it leaves alone.
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace lectern::drawing::board::testing {
namespace {

class BoardEraserTest : public BoardTest {
 protected:
  void SetUp() override {
    show();
    pressAndRelease("brushBtn");
    drag({150, 150}, {250, 150});  // a level line
    drag({300, 150}, {400, 250});  // a diagonal
    horizontal = strokes()[1];
    diagonal = strokes()[2];
    pressAndRelease("eraserBtn");
    ASSERT_EQ(boardCtl().nowTool(), "eraser");
  }
  // The eraser rectangles on the page.
  int rectangles() {
    int n = 0;
    for (const auto& c : page->children()) n += c->name().starts_with("immage");
    return n;
  }
  bool onBoard(const std::shared_ptr<rt::DisplayObject>& o) { return board->contains(o.get()); }
  std::shared_ptr<rt::DisplayObject> horizontal, diagonal;
};

TEST_F(BoardEraserTest, ChoosingItTwiceKeepsItOnAtTheSecondPoint) {
  EXPECT_TRUE(eraserCursor->visible());
  EXPECT_EQ(page->childAt(page->numChildren() - 1), eraserCursor);
  t.press(705, 385);
  t.release(705, 385);
  EXPECT_EQ(eraserCursor->x(), 705);
  EXPECT_EQ(boardCtl().nowTool(), "eraser");
  EXPECT_FALSE(penCursor->visible());
  EXPECT_EQ(rectangles(), 0);
}

TEST_F(BoardEraserTest, APartlyCoveredStrokeIsDimmedThenRemovedWholeWithTheRectangle) {
  t.press(200, 130);
  t.move(220, 160);
  EXPECT_EQ(rectangles(), 1);
  EXPECT_EQ(horizontal->alpha(), 0.2);
  EXPECT_EQ(diagonal->alpha(), 1);
  EXPECT_EQ(board->childByName("paper")->alpha(), 1);
  t.release(220, 160);
  EXPECT_FALSE(onBoard(horizontal));
  EXPECT_TRUE(onBoard(diagonal));
  EXPECT_TRUE(board->childByName("paper"));
  EXPECT_EQ(rectangles(), 0);
}

TEST_F(BoardEraserTest, ARectangleDraggedUpAndLeftErasesToo) {
  t.press(220, 160);
  t.move(200, 130);
  t.release(200, 130);
  EXPECT_FALSE(onBoard(horizontal));
}

TEST_F(BoardEraserTest, AStrokeWhoseBoxAloneMeetsTheRectangleStays) {
  // Inside the diagonal's box, below its line.
  t.press(370, 170);
  t.move(395, 190);
  EXPECT_EQ(diagonal->alpha(), 1);
  t.release(395, 190);
  EXPECT_TRUE(onBoard(diagonal));
}

TEST_F(BoardEraserTest, AnObjectLeftAgainIsShownNormallyAndSurvives) {
  t.press(200, 130);
  t.move(220, 160);
  EXPECT_EQ(horizontal->alpha(), 0.2);
  t.move(220, 140);  // shrunk back above the line
  EXPECT_EQ(horizontal->alpha(), 1);
  t.release(220, 140);
  EXPECT_TRUE(onBoard(horizontal));
}

TEST_F(BoardEraserTest, ShapesAndStrokesGoInOneReleaseAndAPressWithoutAMoveTakesNothing) {
  board->addChild(box("immage1", 260, 140, 20, 20, 0x00FF00));
  t.press(240, 200);
  t.release(240, 200);
  EXPECT_EQ(rectangles(), 0);
  EXPECT_EQ(strokes().size(), 3u);  // the two lines and the brush button press's empty stroke
  t.press(140, 120);
  t.move(290, 170);
  t.release(290, 170);
  EXPECT_FALSE(board->childByName("immage1"));
  EXPECT_FALSE(onBoard(horizontal));
  EXPECT_TRUE(onBoard(diagonal));
}

TEST_F(BoardEraserTest, AnotherToolEndsTheEraser) {
  pressAndRelease("btn_mouse");
  EXPECT_FALSE(eraserCursor->visible());
  t.press(200, 130);
  t.move(220, 160);
  t.release(220, 160);
  EXPECT_TRUE(onBoard(horizontal));
  EXPECT_EQ(rectangles(), 0);
}

TEST_F(BoardEraserTest, ThePressThatChoosesTheEraserIsItsFirstPress) {
  pressAndRelease("btn_mouse");
  ASSERT_NE(t.pressNamed("eraserBtn"), nullptr);  // at (730, 395)
  EXPECT_EQ(rectangles(), 1);
  t.move(200, 140);  // back over the level line
  t.release(200, 140);
  EXPECT_FALSE(onBoard(horizontal));
  EXPECT_FALSE(onBoard(diagonal));
  EXPECT_EQ(rectangles(), 0);
}

}  // namespace
}  // namespace lectern::drawing::board::testing
