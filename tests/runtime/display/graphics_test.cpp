/*
 * Checks vector drawing from the calls that build it to the answers read back. Drawing calls move
 * a pen and turn into fill and stroke paths, from which bounds and hit tests must follow what is
 * actually painted, stroke width and caps included. Most tests run tables of small cases in the
 * drawing's own coordinates, starting with the pen at (0, 0). The rest cover the order of the
 * paths, the change counter with its callback, clearing, and the range of style values.
 */
#include "runtime/display/graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace lectern::rt {
namespace {

// Compares the four numbers one by one within a tolerance, because curve and circle extents are
// computed in floating point and need not match exactly.
void expectRect(const Rect& got, const Rect& want, double tolerance = 1e-9) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.width, want.width, tolerance);
  EXPECT_NEAR(got.height, want.height, tolerance);
}

// One drawing and the box it must produce. An empty want stands for a drawing that paints nothing,
// since that box comes back as all zeros.
struct BoundsCase {
  std::string name;
  std::function<void(Graphics&)> draw;
  Rect want;
};

TEST(GraphicsBounds, CountStrokeExtentsAndCurveExtremes) {
  const std::vector<BoundsCase> cases = {
      {"line with round caps grows by half the width on every side",
       [](Graphics& g) {
         g.lineStyle(10, 0xFF0000);
         g.moveTo(0, 0);
         g.lineTo(100, 0);
       },
       {-5, -5, 110, 10}},
      {"filled rect is exact",
       [](Graphics& g) {
         g.beginFill(0x00FF00);
         g.drawRect(10, 20, 30, 40);
         g.endFill();
       },
       {10, 20, 30, 40}},
      {"stroked and filled rect",
       [](Graphics& g) {
         // Half of the width 4 goes outside each edge: 10 - 2 = 8 and 30 + 4 = 34. The fill is
         // never ended here, and it still has to count.
         g.lineStyle(4);
         g.beginFill(0x00FF00);
         g.drawRect(10, 20, 30, 40);
       },
       {8, 18, 34, 44}},
      {"curve counts its apex, not its control point",
       [](Graphics& g) {
         g.beginFill(0);
         // The curve starts at the pen's (0, 0). At its middle y is 2 * 0.5 * 0.5 * 100 = 50, half
         // the control point's height, so the box ends there.
         g.curveTo(50, 100, 100, 0);
       },
       {0, 0, 100, 50}},
      {"stroked curve",
       [](Graphics& g) {
         g.lineStyle(2);
         g.curveTo(50, 100, 100, 0);
       },
       {-1, -1, 102, 52}},
      {"stroked circle",
       [](Graphics& g) {
         g.lineStyle(2);
         // Radius 10 plus half the line width is 11, so the box starts at 50 - 11 = 39 and is 22
         // wide.
         g.drawCircle(50, 50, 10);
       },
       {39, 39, 22, 22}},
      {"round rect keeps its box",
       [](Graphics& g) {
         g.beginFill(0);
         g.drawRoundRect(0, 0, 100, 50, 20);
       },
       {0, 0, 100, 50}},
      {"ellipse",
       [](Graphics& g) {
         g.beginFill(0);
         g.drawEllipse(10, 10, 80, 40);
       },
       {10, 10, 80, 40}},
      {"hairline counts as one unit wide",
       [](Graphics& g) {
         // Width 0 still draws a line and takes half a unit on each side, unlike a NaN width,
         // which turns the line off.
         g.lineStyle(0);
         g.lineTo(10, 0);
       },
       {-0.5, -0.5, 11, 1}},
      {"a dot with round caps paints",
       [](Graphics& g) {
         g.lineStyle(4);
         g.moveTo(7, 7);
         // A line of no length still has its round caps, which make a spot 4 wide centred on (7,
         // 7), from 5 to 9.
         g.lineTo(7, 7);
       },
       {5, 5, 4, 4}},
      {"a dot without caps paints nothing",
       [](Graphics& g) {
         g.lineStyle(4, 0, 1, LineCaps::None);
         g.moveTo(7, 7);
         g.lineTo(7, 7);
       },
       {}},
      {"pen moves alone paint nothing",
       [](Graphics& g) {
         g.lineStyle(4);
         g.moveTo(50, 50);
         g.moveTo(80, 90);
       },
       {}},
      {"lines without a style paint nothing", [](Graphics& g) { g.lineTo(100, 100); }, {}},
      {"no line after noLine",
       [](Graphics& g) {
         g.lineStyle(4);
         g.noLine();
         g.lineTo(100, 100);
       },
       {}},
      {"NaN width means no line",
       [](Graphics& g) {
         g.lineStyle(NAN);
         g.lineTo(100, 100);
       },
       {}},
      {"non-finite coordinates are ignored",
       [](Graphics& g) {
         g.lineStyle(2);
         // Both bad calls must leave the pen where it was. The last line then runs from (0, 0) to
         // (10, 0), and a width of 2 makes that 12 by 2.
         g.lineTo(NAN, 5);
         g.lineTo(INFINITY, 5);
         g.lineTo(10, 0);
       },
       {-1, -1, 12, 2}},
      {"strokes before and after a fill all count",
       [](Graphics& g) {
         // The line style stays on through the fill. The first line reaches x -11, the outlined
         // square x 11 and the last line y 31, which together give 22 by 32.
         g.lineStyle(2);
         g.lineTo(-10, 0);
         g.beginFill(0);
         g.drawRect(0, 0, 10, 10);
         g.endFill();
         g.moveTo(0, 0);
         g.lineTo(0, 30);
       },
       {-11, -1, 22, 32}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new drawing for each case, so no pen position or style carries over.
    Graphics g;
    c.draw(g);
    expectRect(g.bounds().rect(), c.want, 1e-6);
  }
}

TEST(GraphicsBounds, ClearResetsDrawingStylesAndPen) {
  Graphics g;
  g.lineStyle(8);
  g.beginFill(0xFF);
  g.moveTo(40, 40);
  g.lineTo(100, 100);
  ASSERT_FALSE(g.bounds().empty());

  // The pen was left at (100, 100) with a line style and a fill still open, so the checks below
  // would notice any of these that remained.
  g.clear();
  EXPECT_TRUE(g.bounds().empty());
  EXPECT_TRUE(g.paths().empty());
  EXPECT_EQ(g.pen(), (Point{0, 0}));
  // Neither the line style nor the fill survives.
  g.lineTo(10, 10);
  EXPECT_TRUE(g.bounds().empty());
  EXPECT_FALSE(g.hitTest({40, 40}));
}

struct HitCase {
  std::string name;
  Point at;
  bool hit;
};

TEST(GraphicsHit, FillsStrokesAndOutside) {
  // A filled square 0..100 with a 10-wide outline, and a separate bare line to the right.
  Graphics g;
  g.lineStyle(10);
  g.beginFill(0x336699);
  g.drawRect(0, 0, 100, 100);
  g.endFill();
  g.lineStyle(4);
  g.moveTo(200, 0);
  g.lineTo(300, 0);

  // The outline reaches 5 units and its corners are round: (-3, -3) lies about 4.24 from the
  // corner and hits, (-4, -4) about 5.66 and misses. The bare line reaches 2, so its end cap stops
  // at x 302.
  const std::vector<HitCase> cases = {
      {"inside the fill", {50, 50}, true},
      {"on the outline outside the fill", {-4.9, 50}, true},
      {"just past the outline", {-5.1, 50}, false},
      {"round corner of the outline reaches diagonally", {-3, -3}, true},
      {"outside the corner's reach", {-4, -4}, false},
      {"on the bare line", {250, 1.9}, true},
      {"beside the bare line", {250, 2.1}, false},
      {"round cap at the line's end", {301.9, 0}, true},
      {"beyond the cap", {302.1, 0}, false},
      {"between the two", {150, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(g.hitTest(c.at), c.hit);
  }
}

TEST(GraphicsHit, FillRuleStrokeOnlyAndInvisibleFill) {
  Graphics hole;  // a ring: even-odd cuts the inner circle out of the square
  hole.beginFill(0);
  hole.drawRect(0, 0, 100, 100);
  // The circle belongs to the same fill as the square. Its centre is inside two figures, an even
  // count, and is therefore not painted.
  hole.drawCircle(50, 50, 20);
  hole.endFill();

  Graphics outline;  // a stroked square with no fill is hollow
  outline.lineStyle(2);
  outline.drawRect(0, 0, 100, 100);

  Graphics invisible;  // alpha 0 still takes the pointer, as hit areas rely on
  invisible.beginFill(0xFFFFFF, 0);
  invisible.drawCircle(50, 50, 20);

  Graphics curve;
  curve.lineStyle(4);
  // Width 4 covers y 48 to 52 at the apex, so 48.5 hits while 47.5 and 52.5 miss.
  curve.curveTo(50, 100, 100, 0);  // apex at (50, 50)

  Graphics triangle;  // endFill closes the path, stroke included
  triangle.lineStyle(2);
  triangle.beginFill(0);
  triangle.lineTo(100, 0);
  triangle.lineTo(100, 100);
  // The closing stroke runs along the diagonal from (100, 100) to (0, 0) and reaches 1 unit. The
  // point (40, 40.9) is about 0.64 away and hits; (40, 42) is about 1.41 away and misses.
  triangle.endFill();

  struct Case {
    std::string name;
    // Points to one of the local drawings above, which stay alive until the loop has finished.
    const Graphics* g;
    Point at;
    bool hit;
  };
  const std::vector<Case> cases = {
      {"ring body", &hole, {10, 10}, true},
      {"ring hole", &hole, {50, 50}, false},
      {"hollow outline centre", &outline, {50, 50}, false},
      {"hollow outline edge", &outline, {0.5, 50}, true},
      {"invisible fill", &invisible, {50, 50}, true},
      {"curve apex", &curve, {50, 48.5}, true},
      {"above the apex, out of reach", &curve, {50, 47.5}, false},
      {"under the apex, out of reach", &curve, {50, 52.5}, false},
      {"curve's control point is not painted", &curve, {50, 100}, false},
      {"closing stroke beside the fill", &triangle, {40, 40.9}, true},
      {"past the closing stroke", &triangle, {40, 42}, false},
      {"inside the triangle", &triangle, {80, 20}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.g->hitTest(c.at), c.hit);
  }
}

TEST(GraphicsPaths, RendererOrderAndClosedFigures) {
  Graphics g;
  g.lineStyle(3, 0x000000);
  g.beginFill(0xFF0000);
  g.drawRect(0, 0, 10, 10);
  g.endFill();
  g.lineStyle(5, 0x00FF00);
  g.lineTo(20, 20);

  const auto& paths = g.paths();
  // An assertion that ends the test here, because the lines below index the list without checking
  // its size.
  ASSERT_EQ(paths.size(), 3u);
  // The fill lies under its outline; a new line style is a new stroke on top.
  EXPECT_EQ(paths[0].kind, GraphicsPath::Kind::Fill);
  EXPECT_EQ(paths[0].fill.color, 0xFF0000u);
  EXPECT_EQ(paths[1].kind, GraphicsPath::Kind::Stroke);
  EXPECT_EQ(paths[1].line.width, 3);
  EXPECT_EQ(paths[2].line.color, 0x00FF00u);
  // The outline is a closed figure (joined at its start), the fill a plain subpath.
  EXPECT_EQ(paths[1].commands.front().kind, PathCommand::Kind::MoveTo);
  EXPECT_EQ(paths[1].commands.back().kind, PathCommand::Kind::Close);
  EXPECT_EQ(paths[0].commands.size(), 5u);
  // The pen stayed at the rectangle's start, so the green line runs from there.
  EXPECT_EQ(paths[2].commands[0].to, (Point{0, 0}));
}

TEST(GraphicsChanges, CounterAndCallbackFollowEveryVisibleChange) {
  int calls = 0;
  Graphics g([&] { ++calls; });
  std::uint64_t before = g.changeCount();
  g.lineStyle(1);
  g.moveTo(5, 5);
  // Styles and pen moves leave the counter alone, so a reader that compares counts has no reason
  // to redraw for them.
  EXPECT_EQ(g.changeCount(), before);  // nothing painted yet
  g.lineTo(10, 10);
  EXPECT_GT(g.changeCount(), before);
  std::uint64_t afterLine = g.changeCount();
  g.clear();
  EXPECT_GT(g.changeCount(), afterLine);
  // Calls are counted from construction and must equal the rise of the counter, so each change
  // notifies exactly once and the two can stand in for each other.
  EXPECT_EQ(calls, static_cast<int>(g.changeCount() - before));
}

TEST(GraphicsStyles, ValuesAreKeptInRange) {
  Graphics g;
  // Width -3 becomes 0 and alpha 7 becomes 1. Colours keep their low 24 bits, so 0xFF123456 is
  // stored as 0x123456. The fill's alpha of -1 becomes 0, and its path is kept all the same.
  g.lineStyle(-3, 0xFF123456, 7);
  g.beginFill(0xAA00FF00, -1);
  g.lineTo(10, 0);
  g.lineTo(10, 10);
  ASSERT_EQ(g.paths().size(), 2u);
  EXPECT_EQ(g.paths()[0].fill.color, 0x00FF00u);
  EXPECT_EQ(g.paths()[0].fill.alpha, 0);
  EXPECT_EQ(g.paths()[1].line.width, 0);
  EXPECT_EQ(g.paths()[1].line.color, 0x123456u);
  EXPECT_EQ(g.paths()[1].line.alpha, 1);
}

}  // namespace
}  // namespace lectern::rt
