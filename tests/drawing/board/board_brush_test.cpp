// The brush with its size panel, the palette's colour choice and the colour bucket.
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace lectern::drawing::board::testing {
namespace {

class BoardBrushTest : public BoardTest {
 protected:
  void SetUp() override { show(); }
  rt::Point centre(const char* name) { return t.centreOf(*t.find(name)); }
  // Presses and releases on the brush button without moving.
  void chooseBrush() { pressAndRelease("brushBtn"); }
};

TEST_F(BoardBrushTest, ChoosingTheBrushShowsThePanelTheButtonThenTogglesItWithTheSamePen) {
  chooseBrush();
  ColorPen* pen = boardCtl().pen();
  ASSERT_NE(pen, nullptr);
  EXPECT_EQ(boardCtl().nowTool(), "brush");
  EXPECT_TRUE(panel->visible());
  EXPECT_TRUE(penCursor->visible());
  EXPECT_EQ(page->childAt(page->numChildren() - 1), penCursor);
  // The press that chose the brush was the pen's first press: one empty stroke.
  EXPECT_EQ(strokes().size(), 1u);
  EXPECT_EQ(drawnStrokes(), 0);
  chooseBrush();
  EXPECT_FALSE(panel->visible());
  chooseBrush();
  EXPECT_TRUE(panel->visible());
  EXPECT_EQ(boardCtl().pen(), pen);
  EXPECT_EQ(count("creat new ColorPen"), 1);
}

TEST_F(BoardBrushTest, AMoveWithThePressOnTheBrushButtonHidesThePanelAgain) {
  const rt::Point b = centre("brushBtn");
  t.press(b.x, b.y);
  EXPECT_TRUE(panel->visible());
  t.move(b.x + 2, b.y);
  EXPECT_FALSE(panel->visible());
  t.release(b.x + 2, b.y);
}

TEST_F(BoardBrushTest, AStrokeInTheAreaIsDrawnInTheCurrentColourAndWidthAndClosesThePanel) {
  chooseBrush();
  drag({150, 150}, {250, 200});
  EXPECT_FALSE(panel->visible());
  ASSERT_EQ(drawnStrokes(), 1);
  const rt::LineStyle& line = lineOf(*strokes().back());
  EXPECT_EQ(line.color, 0xFF0000u);
  EXPECT_EQ(line.width, 3);
  EXPECT_EQ(line.alpha, 1);
  // The next stroke does not show the panel again.
  drag({150, 250}, {250, 300});
  EXPECT_FALSE(panel->visible());
  EXPECT_EQ(drawnStrokes(), 2);
}

TEST_F(BoardBrushTest, TheKnobReleasedOnItselfSetsTheWidthOfTheNextStroke) {
  struct Case {
    double dragBy;  // from the knob's start at x 1.5
    int width;
  };
  // The drag holds the knob between x 1.5 and 90.
  const Case cases[] = {{0, 3}, {3.1, 4}, {44, 15}, {88.5, 28}, {200, 28}, {-50, 3}};
  chooseBrush();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dragBy);
    knob->setX(1.5);
    chooseBrush();  // the panel shown again
    if (!panel->visible()) chooseBrush();
    const rt::Point k = centre("brush_mc.btn_bSize");
    t.move(k.x, k.y);  // over the knob: the pen takes no press
    const auto before = strokes().size();
    t.press(k.x, k.y);
    t.move(k.x + c.dragBy, k.y + 30);
    EXPECT_EQ(knob->y(), 44.15);
    t.move(t.centreOf(*knob).x, t.centreOf(*knob).y);
    t.release(t.centreOf(*knob).x, t.centreOf(*knob).y);
    EXPECT_EQ(strokes().size(), before);
    EXPECT_TRUE(panel->visible());  // dragging the knob is no stroke
    EXPECT_EQ(boardCtl().brushSize(), c.width);
    t.move(300, 300);  // off the knob: presses draw again
    drag({150, 150}, {250, 200});
    EXPECT_EQ(lineOf(*strokes().back()).width, c.width);
  }
}

TEST_F(BoardBrushTest, AKnobReleasedAwayFromItChangesNothingAndKeepsFollowing) {
  chooseBrush();
  const rt::Point k = centre("brush_mc.btn_bSize");
  t.move(k.x, k.y);
  t.press(k.x, k.y);
  t.move(k.x + 40, k.y + 100);
  t.release(k.x + 40, k.y + 100);
  EXPECT_EQ(boardCtl().brushSize(), 3);
  t.move(k.x + 60, k.y + 100);
  EXPECT_NEAR(knob->x(), 61.5, 1e-9);
}

TEST_F(BoardBrushTest, APressOnTheTrackSetsTheKnobWithoutBoundsAndTheWidth) {
  chooseBrush();
  struct Case {
    double trackX;
    int width;
  };
  for (const Case& c : std::vector<Case>{{0, 2}, {45.5, 15}, {99, 30}}) {
    SCOPED_TRACE(c.trackX);
    const double x = 600 + c.trackX, y = 420 + 45;
    t.move(x, y);
    t.press(x, y);
    t.release(x, y);
    EXPECT_EQ(knob->x(), c.trackX);
    EXPECT_EQ(boardCtl().brushSize(), c.width);
  }
  // Without a move the panel stays; a held move after a track press closes it.
  EXPECT_TRUE(panel->visible());
  t.press(650, 465);
  t.move(660, 465);
  EXPECT_FALSE(panel->visible());
  t.release(660, 465);
}

TEST_F(BoardBrushTest, AReleaseOnAPaletteBoxPicksItsColourForMarksAndTheNextStroke) {
  chooseBrush();
  t.press(150, 150);
  t.move(200, 150);
  releaseOn("clrBoard.cBox_26");  // a stroke in progress keeps its colour
  EXPECT_EQ(boardCtl().nowColor(), 0xFFFFFFu);
  EXPECT_EQ(lineOf(*strokes().back()).color, 0xFF0000u);
  EXPECT_EQ(markOf(*penCursor)->fill.color, 0xFFFFFFu);
  EXPECT_EQ(markOf(*bucketCursor)->fill.color, 0xFFFFFFu);
  drag({150, 250}, {250, 300});
  EXPECT_EQ(lineOf(*strokes().back()).color, 0xFFFFFFu);
  EXPECT_EQ(boardCtl().nowTool(), "brush");
}

TEST_F(BoardBrushTest, BoxesGiveTheirEntryOrBlackOtherPartsNothing) {
  struct Case {
    const char* box;
    std::uint32_t color;
  };
  const Case cases[] = {{"cBox_26", 0xFFFFFF}, {"cBox_2", 0xFF0000},  {"cBox_0", 0x000000},
                        {"cBox_26", 0xFFFFFF}, {"cBox_28", 0x000000}, {"label", 0x000000},
                        {"cBox_7_x", 0x00FF00}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    releaseOn(std::string("clrBoard.").append(c.box).c_str());
    EXPECT_EQ(boardCtl().nowColor(), c.color);
  }
  // A press on a box picks nothing.
  t.pressNamed("clrBoard.cBox_2");
  EXPECT_EQ(boardCtl().nowColor(), 0x00FF00u);
  EXPECT_EQ(boardCtl().nowTool(), "mouse");
}

class BoardBucketTest : public BoardBrushTest {
 protected:
  // A red stroke from (150, 150) to (250, 150) and a shape with an outline and a fill.
  void SetUp() override {
    BoardBrushTest::SetUp();
    chooseBrush();
    drag({150, 150}, {250, 150});
    shape = clip("immage1700000000000", 300, 250);
    outline = box("penMc", 0, 0, 80, 60, 0x000000);
    fill = box("contentMc", 4, 4, 72, 52, 0xFF0000);
    shape->addChild(outline);
    shape->addChild(fill);
    shape->setMouseChildren(false);
    board->addChild(shape);
    sticker = box("immage1700000000001", 150, 300, 40, 40, 0x00AA00);
    sticker->setMouseChildren(false);
    board->addChild(sticker);
  }
  void chooseColour(const char* boxName) {
    releaseOn(std::string("clrBoard.").append(boxName).c_str());
  }
  static bool flat(const rt::ColorTransform& ct, std::uint32_t color) {
    return ct.redMultiplier == 0 && ct.greenMultiplier == 0 && ct.blueMultiplier == 0 &&
           ct.alphaMultiplier == 1 && ct.alphaOffset == 0 && ct.redOffset == (color >> 16) &&
           ct.greenOffset == ((color >> 8) & 0xFF) && ct.blueOffset == (color & 0xFF);
  }
  std::shared_ptr<rt::MovieClip> shape, outline, fill, sticker;
};

TEST_F(BoardBucketTest, ThePressThatChoosesTheBucketOnlyLogsTheButton) {
  t.logs().clear();
  pressAndRelease("bucketBtn");
  pressAndRelease("bucketBtn");
  EXPECT_EQ(count("bucketBtn"), 2);
  EXPECT_EQ(boardCtl().nowTool(), "bucket");
}

TEST_F(BoardBucketTest, AStrokeTakesTheColourWholeAndALaterFillReplacesIt) {
  pressAndRelease("bucketBtn");
  auto line = strokes().back();
  chooseColour("cBox_26");
  t.press(200, 150);  // on the stroke, under the bucket cursor
  t.release(200, 150);
  EXPECT_TRUE(flat(line->colorTransform(), 0xFFFFFF));
  chooseColour("cBox_0");
  t.press(200, 150);
  EXPECT_TRUE(flat(line->colorTransform(), 0x000000));
  EXPECT_EQ(lineOf(*line).width, 3);
  EXPECT_EQ(count("dmc"), 2);
}

TEST_F(BoardBucketTest, AShapeTakesTheColourInItsFillItsOutlineAndStickersStayAsTheyAre) {
  pressAndRelease("bucketBtn");
  chooseColour("cBox_26");
  t.press(302, 252);  // on the outline
  t.release(302, 252);
  EXPECT_TRUE(flat(fill->colorTransform(), 0xFFFFFF));
  EXPECT_TRUE(outline->colorTransform().isIdentity());
  EXPECT_TRUE(shape->colorTransform().isIdentity());
  t.logs().clear();
  t.press(170, 320);  // the sticker: no fill layer
  t.release(170, 320);
  EXPECT_TRUE(sticker->colorTransform().isIdentity());
  t.press(520, 450);  // the empty board
  EXPECT_EQ(t.logs().lines(), (std::vector<std::string>{"immage1700000000001", "paper"}));
  EXPECT_TRUE(board->colorTransform().isIdentity());
}

}  // namespace
}  // namespace lectern::drawing::board::testing
