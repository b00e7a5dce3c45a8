// The board's shape tool: the shape button and the picker, the geometry of the five kinds, the
// limit test at the release, the fill colour, and moving placed shapes with the mouse tool.
#include <gtest/gtest.h>

#include <cmath>

#include "board_fixture.h"
#include "drawing/board/limit_test.h"
#include "drawing/board/shape_object.h"

namespace lectern::drawing::board::testing {
namespace {

using Lines = std::vector<std::string>;

// Collects the end point of every command in drawing order, so a closed outline lists its first
// corner twice. An object without penMc or without a drawing gives an empty list, which fails the
// comparison rather than crashing.
std::vector<rt::Point> outlinePoints(const rt::MovieClip& obj) {
  std::vector<rt::Point> out;
  auto pen = obj.childAs<rt::MovieClip>("penMc");
  if (!pen || !pen->drawing()) return out;
  for (const auto& path : pen->drawing()->paths())
    for (const auto& cmd : path.commands) out.push_back(cmd.to);
  return out;
}

// Sets by hand the properties that the drawing functions read, so geometry can be tested without a
// board or a pointer. Nothing is drawn until one of those functions is called, and the points are
// in the object's own space.
std::shared_ptr<rt::MovieClip> shapeFrom(rt::Point s, rt::Point e) {
  auto obj = newGraphF(1700000000000);
  obj->setProp("penColor", 0);
  obj->setProp("penAlpha", 1);
  obj->setProp("fillColor", 0xFF0000);
  obj->setProp("fillAlpha", 1);
  obj->setProp("startX", s.x);
  obj->setProp("startY", s.y);
  obj->setProp("endX", e.x);
  obj->setProp("endY", e.y);
  return obj;
}

TEST(BoardShapeGeometryTest, TheObjectHasItsLayersKindAndName) {
  auto obj = newGraphF(1700000000123.6);
  // The fraction .6 is cut, not rounded, when the time becomes part of the name. The "immage"
  // prefix matters because the board's clear finds placed objects by it.
  EXPECT_EQ(obj->name(), "immage1700000000123");
  EXPECT_EQ(obj->prop("objkind").text(), "graph");
  ASSERT_EQ(obj->numChildren(), 2);
  EXPECT_EQ(obj->childAt(0)->name(), "penMc");
  EXPECT_EQ(obj->childAt(1)->name(), "contentMc");
  // With its children closed to the mouse, a press on either layer reaches the shape as a whole.
  EXPECT_FALSE(obj->mouseChildren());
}

TEST(BoardShapeGeometryTest, RectangleAndTriangleRunThroughTheirCorners) {
  auto rect = shapeFrom({100, 100}, {60, 40});
  forSquare(*rect);
  // The outline leaves the start vertically, to the end's y, and only then goes across. Dragging
  // up and to the left keeps that order.
  EXPECT_EQ(outlinePoints(*rect),
            (std::vector<rt::Point>{{100, 100}, {100, 40}, {60, 40}, {60, 100}, {100, 100}}));
  auto tri = shapeFrom({200, 100}, {230, 160});
  forTriangl(*tri);
  // The start is the apex and the end is one base corner. The other is its mirror image about the
  // start's x: 2 * 200 - 230 = 170.
  EXPECT_EQ(outlinePoints(*tri),
            (std::vector<rt::Point>{{200, 100}, {230, 160}, {170, 160}, {200, 100}}));
  const auto& fill = tri->childAs<rt::MovieClip>("contentMc")->drawing()->paths();
  ASSERT_EQ(fill.size(), 1u);
  EXPECT_EQ(fill.front().fill.color, 0xFF0000u);
  EXPECT_EQ(tri->childAs<rt::MovieClip>("penMc")->drawing()->paths().front().line.width, 3);
}

TEST(BoardShapeGeometryTest, PentagonAndStarStandRoundTheStartWithAFixedTurn) {
  struct Case {
    void (*draw)(rt::MovieClip&);
    std::size_t points;
    double inner;
  };
  // Five corners plus the repeated first make 6 points; the star's five tips and five notches plus
  // the repeat make 11. The drag's length, 50, is the outer radius, and the star's notches lie at
  // 20.
  for (const Case& c : {Case{forPolygon, 6, 50}, Case{forStar, 11, 20}}) {
    auto obj = shapeFrom({100, 100}, {100, 150});  // dragged 50 straight down
    c.draw(*obj);
    const auto points = outlinePoints(*obj);
    ASSERT_EQ(points.size(), c.points);
    for (std::size_t k = 0; k < points.size(); ++k) {
      SCOPED_TRACE(k);
      const double r = std::hypot(points[k].x - 100, points[k].y - 100);
      // In the star the odd points are the notches and the even ones the tips. Every point of the
      // pentagon lies on the outer radius.
      EXPECT_NEAR(r, k % 2 == 1 && c.points == 11 ? c.inner : 50, 1e-9);
    }
    // The drag points straight down, at 90 degrees, yet the first corner lies at 0.943488 radians,
    // about 54 degrees: the drag sets the size and not the turn.
    EXPECT_NEAR(points.front().x, 100 + 50 * std::cos(0.943488), 1e-9);
    EXPECT_NEAR(points.front().y, 100 + 50 * std::sin(0.943488), 1e-9);
    EXPECT_NEAR(points.back().x, points.front().x, 1e-9);
  }
}

TEST(BoardShapeGeometryTest, LimitBoxesFollowTheKindAndTheDrawingDirection) {
  struct Case {
    const char* kind;
    rt::Point start, end;
    LimitRect want;  // top, bottom, left, right
  };
  // Each object placed at (200, 200) and drawn from its own (0, 0); sizes count the 3-wide outline.
  const Case cases[] = {
      {"graphS", {0, 0}, {40, 30}, {200, 233, 200, 243}},
      {"graphS", {0, 0}, {-40, -30}, {167, 200, 157, 200}},
      {"graphT", {0, 0}, {30, 40}, {200, 243, 168, 231}},
      {"graphT", {0, 0}, {30, -40}, {157, 200, 168, 231}},
      {"graphC", {0, 0}, {20, 0}, {178, 221, 178, 221}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto obj = shapeFrom(c.start, c.end);
    // newGraphF leaves the kind as plain "graph", so the specific kind is set here for limitBoxOf
    // to choose its rule.
    obj->setProp("objkind", c.kind);
    obj->setPosition(200, 200);
    drawShapeOf(*obj, std::string(c.kind) == "graphS"   ? "square"
                      : std::string(c.kind) == "graphT" ? "triangl"
                                                        : "circle");
    // Square: 200 + 30 + 3 = 233 and 200 + 40 + 3 = 243; drawn backwards, the same sizes are
    // subtracted. The triangle is 63 wide and centred, so 200 - 31.5 and 200 + 31.5 are cut to 168
    // and 231. The circle of radius 20 is 43 across, giving 178 and 221.
    const LimitRect got = limitBoxOf(*obj);
    EXPECT_EQ((std::vector<int>{got.top, got.bottom, got.left, got.right}),
              (std::vector<int>{c.want.top, c.want.bottom, c.want.left, c.want.right}));
  }
}

class BoardShapesTest : public BoardTest {
 protected:
  void SetUp() override { show(); }
  // Moves the pointer before releasing, so the release lands on the named object wherever the
  // press was. A failed assertion here leaves this helper only; the calling test carries on.
  void release(const char* name) {
    rt::DisplayObject* o = t.find(name);
    ASSERT_NE(o, nullptr);
    const rt::Point c = t.centreOf(*o);
    t.move(c.x, c.y);
    t.release(c.x, c.y);
  }
  void chooseShapeTool() {
    // The press lands away from the button on purpose: the release over it is what chooses the
    // tool.
    t.press(20, 590);
    release("shape_btn");
  }
  void pick(const char* button) {
    rt::DisplayObject* b = t.pressNamed(std::string("shape_mc.") + button);
    ASSERT_NE(b, nullptr);
    const rt::Point c = t.centreOf(*b);
    t.release(c.x, c.y);
  }
  // The order is bottom to top. The pointers do not own the shapes, so they go stale once the
  // board drops one, and the cast relies on every "immage" child being a MovieClip.
  std::vector<rt::MovieClip*> shapes() {
    std::vector<rt::MovieClip*> out;
    for (const auto& child : board->children())
      if (child->name().starts_with("immage"))
        out.push_back(static_cast<rt::MovieClip*>(child.get()));
    return out;
  }
  // Keeps the limit test's lines in the order they were written, so a test can check both the
  // verdict for each side and that exactly one shape was judged.
  Lines limitLines() {
    Lines out;
    for (const auto& l : t.logs().lines())
      if (l.starts_with("up:") || l.starts_with("buttom") || l.starts_with("left") ||
          l.starts_with("right") || l == "T REVERSE")
        out.push_back(l);
    return out;
  }
};

TEST_F(BoardShapesTest, TheShapeButtonChoosesTheToolThenOpensAndClosesThePicker) {
  EXPECT_FALSE(picker->visible());
  EXPECT_FALSE(shapeBtn->mouseChildren());
  EXPECT_TRUE(shapeBtn->handCursor());
  chooseShapeTool();
  EXPECT_EQ(boardCtl().nowTool(), "graph");
  EXPECT_FALSE(picker->visible());
  EXPECT_EQ(shapeBtn->currentFrame(), 1);
  EXPECT_TRUE(penCursor->visible());
  // With the tool already chosen, the first release opens the picker and the second closes it.
  // Neither counts as a switch, so "stopTOOL" stays at 1.
  for (bool shown : {true, false}) {
    t.press(20, 590);
    release("shape_btn");
    EXPECT_EQ(picker->visible(), shown);
    EXPECT_EQ(shapeBtn->currentFrame(), 1);
  }
  EXPECT_EQ(count("stopTOOL"), 1);
  t.pressNamed("shape_btn");
  EXPECT_EQ(shapeBtn->currentFrame(), 3);
}

TEST_F(BoardShapesTest, ABrushStrokeEndingOverTheShapeButtonChoosesTheShapeTool) {
  pressAndRelease("brushBtn");
  t.press(150, 150);
  t.move(200, 150);
  // The release does two jobs: it ends the stroke, which stays on the board, and it chooses the
  // shape tool although the press was made elsewhere.
  release("shape_btn");
  EXPECT_EQ(boardCtl().nowTool(), "graph");
  EXPECT_FALSE(picker->visible());
  EXPECT_EQ(drawnStrokes(), 1);
}

TEST_F(BoardShapesTest, APickerChoiceSetsTheKindAndItsIconAndRestartsTheTool) {
  chooseShapeTool();
  t.press(20, 590);
  release("shape_btn");
  ASSERT_TRUE(picker->visible());
  pick("btn_circle");
  EXPECT_FALSE(picker->visible());
  EXPECT_EQ(boardCtl().drawStr, "circle");
  EXPECT_EQ(boardCtl().nowShape(), 4);
  EXPECT_EQ(icon->currentFrame(), 4);
  // The first stop came from choosing the tool and the second from the picker's choice, which
  // restarts it.
  EXPECT_EQ(count("stopTOOL"), 2);
  t.move(710, 120);  // over shape_btn
  EXPECT_EQ(shapeBtn->currentFrame(), 2);
  // Hovering changes the button's own frame, while the icon keeps frame 4 for the circle. If the
  // icon followed the button, the chosen kind would be lost from view.
  EXPECT_EQ(icon->currentFrame(), 4);
  t.move(790, 590);
  EXPECT_EQ(shapeBtn->currentFrame(), 1);
  // The picker's press started a shape where it lay, outside the area: removed at the release.
  EXPECT_TRUE(shapes().empty());
}

TEST_F(BoardShapesTest, AShapeInsideTheAreaStaysWithTheColourChosenBeforeItsPress) {
  releaseOn("clrBoard.cBox_26");
  chooseShapeTool();
  t.logs().clear();
  drag({300, 300}, {260, 240});
  ASSERT_EQ(shapes().size(), 1u);
  rt::MovieClip& rect = *shapes().front();
  EXPECT_EQ(rect.prop("objkind").text(), "graphS");
  EXPECT_EQ(rect.x(), 300);
  EXPECT_EQ(rect.y(), 300);
  const rt::Rect onBoard = rect.bounds(board.get());
  // The far corner is at (260, 240), and half of the 3-wide outline reaches 1.5 beyond it.
  EXPECT_NEAR(onBoard.x, 258.5, 1e-9);
  EXPECT_NEAR(onBoard.y, 238.5, 1e-9);
  EXPECT_EQ(limitLines(), (Lines{"up:false", "buttomfalse", "leftfalse", "rightfalse"}));
  EXPECT_EQ(count("-20&&0"), 1);  // the first move, half-way, in the shape's own space
  // Choosing red afterwards must not repaint the placed shape, whose fill stays white.
  releaseOn("clrBoard.cBox_2");
  const auto& fill = rect.childAs<rt::MovieClip>("contentMc")->drawing()->paths();
  EXPECT_EQ(fill.front().fill.color, 0xFFFFFFu);
}

TEST_F(BoardShapesTest, AShapeCrossingTheAreaEdgeIsRemovedAtTheRelease) {
  boardCtl().drawStr = "circle";
  chooseShapeTool();
  t.logs().clear();
  drag({110, 200}, {130, 200});  // radius 20 at x 110: left edge 88.5 < 100
  EXPECT_TRUE(shapes().empty());
  // A single true side is enough for removal; the other three sides are within the area.
  EXPECT_EQ(limitLines(), (Lines{"up:false", "buttomfalse", "lefttrue", "rightfalse"}));
}

TEST_F(BoardShapesTest, ATriangleDrawnUpwardIsJudgedUpward) {
  boardCtl().drawStr = "triangl";
  chooseShapeTool();
  t.logs().clear();
  drag({300, 300}, {330, 250});
  ASSERT_EQ(shapes().size(), 1u);
  // Judged downward, the box would end at 300 + 50 + 3 = 353, still inside the bottom limit of
  // 400. The shape's survival therefore proves nothing about direction, and the "T REVERSE" line
  // does.
  EXPECT_EQ(limitLines(),
            (Lines{"T REVERSE", "up:false", "buttomfalse", "leftfalse", "rightfalse"}));
}

TEST_F(BoardShapesTest, APressAndReleaseWithoutAMoveLeavesAnEmptyShapeInside) {
  chooseShapeTool();
  t.press(300, 300);
  t.release(300, 300);
  ASSERT_EQ(shapes().size(), 1u);
  // The end point is first stored by a move, so code handling placed shapes must allow for it
  // being absent.
  EXPECT_FALSE(shapes().front()->hasProp("endX"));
}

TEST_F(BoardShapesTest, TheMouseToolDragsAPlacedShapeWithinItsKindsBounds) {
  boardCtl().drawStr = "circle";
  chooseShapeTool();
  drag({300, 300}, {320, 300});
  ASSERT_EQ(shapes().size(), 1u);
  rt::MovieClip& circle = *shapes().front();
  const double w = circle.width(), h = circle.height();
  // With the shape tool on a press on the shape only starts another shape.
  pressAndRelease("btn_mouse");
  const std::size_t before = board->numChildren();
  t.press(300, 300);
  t.move(0, 0);
  // For a circle 43 across, x is held between 26.5 and 538.5 and y between 56.5 and 508.5. The
  // vertical limits sit 30 lower than the horizontal rule alone would put them.
  EXPECT_NEAR(circle.x(), w / 2 + 5, 1e-9);
  EXPECT_NEAR(circle.y(), h / 2 + 35, 1e-9);
  t.move(799, 599);
  EXPECT_NEAR(circle.x(), 560 - w / 2, 1e-9);
  EXPECT_NEAR(circle.y(), 500 - h / 2 + 30, 1e-9);
  // The release must reach the page: on the board's paper.
  t.move(550, 490);
  t.release(550, 490);
  t.move(300, 300);
  EXPECT_NEAR(circle.x(), 560 - w / 2, 1e-9);
  // An unchanged count shows that the press picked up the existing circle and did not start
  // another. Being the last child shows that it was raised to the top.
  EXPECT_EQ(board->numChildren(), before);
  EXPECT_EQ(board->childAt(board->numChildren() - 1).get(), &circle);
}

TEST_F(BoardShapesTest, TheBucketFillsAShapeAndLeavesItsOutline) {
  chooseShapeTool();
  drag({300, 300}, {360, 340});
  pressAndRelease("bucketBtn");
  releaseOn("clrBoard.cBox_26");
  t.press(330, 320);
  t.release(330, 320);
  rt::MovieClip& rect = *shapes().front();
  // The fill was red, with no blue in it, so a blue offset of 255 shows that white was applied.
  // The bucket tints the layer and does not redraw it.
  EXPECT_EQ(rect.childByName("contentMc")->colorTransform().blueOffset, 255);
  EXPECT_TRUE(rect.childByName("penMc")->colorTransform().isIdentity());
}

TEST_F(BoardShapesTest, StoppingTheShapeToolHidesThePickerAndItsCursor) {
  chooseShapeTool();
  t.press(20, 590);
  release("shape_btn");
  ASSERT_TRUE(picker->visible());
  pressAndRelease("btn_mouse");
  EXPECT_FALSE(picker->visible());
  EXPECT_FALSE(penCursor->visible());
  // Under the shape tool, this same press and release would leave an empty shape, so an unchanged
  // count proves the tool is off.
  const std::size_t before = board->numChildren();
  t.press(300, 300);
  t.release(300, 300);
  EXPECT_EQ(board->numChildren(), before);
}

}  // namespace
}  // namespace lectern::drawing::board::testing
