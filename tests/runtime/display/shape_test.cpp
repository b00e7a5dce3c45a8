/*
 * Checks how a vector shape is measured, resized and hit. Drawing goes through the shape's
 * graphics, and its size is then read from the painted geometry with strokes included. Setting a
 * size changes the scale, not the drawing. For the pointer the geometry decides what is hit, but
 * the container above the shape receives it.
 */
#include "runtime/display/shape.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/display/stage.h"

namespace lectern::rt {
namespace {

// One drawing with its measured size, a size to set, and the scales this must give, each being the
// set size divided by the measured one: 220 / 110 = 2.
struct SizeCase {
  std::string name;
  std::function<void(Graphics&)> draw;
  double width, height;        // measured, strokes included
  double setWidth, setHeight;  // then set
  double scaleX, scaleY;       // giving these scales
};

TEST(ShapeSize, MeasuresStrokesAndSettingSizeScales) {
  // A stroke adds half its thickness on every side. The line is 100 + 2 * 5 = 110 long and 10
  // high, and the circle is 96 + 4 = 100 across.
  const std::vector<SizeCase> cases = {
      {"stroked line",
       [](Graphics& g) {
         g.lineStyle(10);
         g.lineTo(100, 0);
       },
       110, 10, 220, 30, 2, 3},
      {"filled rect away from the origin",
       [](Graphics& g) {
         g.beginFill(0);
         g.drawRect(50, 50, 40, 20);
       },
       40, 20, 20, 40, 0.5, 2},
      {"stroked circle",
       [](Graphics& g) {
         g.lineStyle(4);
         g.drawCircle(0, 0, 48);
       },
       100, 100, 50, 100, 0.5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto shape = make<Shape>();
    c.draw(shape->graphics());
    EXPECT_NEAR(shape->width(), c.width, 1e-6);
    EXPECT_NEAR(shape->height(), c.height, 1e-6);
    shape->setWidth(c.setWidth);
    shape->setHeight(c.setHeight);
    EXPECT_NEAR(shape->scaleX(), c.scaleX, 1e-6);
    EXPECT_NEAR(shape->scaleY(), c.scaleY, 1e-6);
    EXPECT_NEAR(shape->width(), c.setWidth, 1e-6);
    EXPECT_NEAR(shape->height(), c.setHeight, 1e-6);
  }
}

// With a width of 0 there is no ratio to scale by, so setting 50 leaves the scale at 1. Clearing a
// drawing brings the size back to 0.
TEST(ShapeSize, EmptyShapeHasNoSizeAndIgnoresSizing) {
  auto shape = make<Shape>();
  EXPECT_EQ(shape->bounds(shape.get()), (Rect{}));
  shape->setWidth(50);
  EXPECT_EQ(shape->scaleX(), 1);
  shape->graphics().lineStyle(2);
  shape->graphics().lineTo(10, 0);
  shape->graphics().clear();
  EXPECT_EQ(shape->width(), 0);
}

TEST(ShapeDrawing, MarksTheShapeChanged) {
  auto shape = make<Shape>();
  std::uint64_t before = shape->changeGeneration();
  shape->graphics().beginFill(0xFF0000);
  shape->graphics().drawRect(0, 0, 10, 10);
  EXPECT_GT(shape->changeGeneration(), before);
}

TEST(ShapePointer, HitsPaintedGeometryAndHandsThePressToItsContainer) {
  auto stage = Stage::create(400, 300, 24);
  auto holder = stage->addChild(make<Container>());
  auto shape = holder->addChild(make<Shape>());
  shape->setPosition(100, 100);
  shape->graphics().lineStyle(6);
  shape->graphics().moveTo(0, 0);
  shape->graphics().lineTo(100, 0);

  EXPECT_FALSE(shape->takesPointer());
  // The 6 thick stroke is centred on y 100 and so reaches down to 103: 102.9 hits and 103.1
  // misses.
  EXPECT_TRUE(shape->hitTestPoint(150, 102.9, true));
  EXPECT_FALSE(shape->hitTestPoint(150, 103.1, true));
  EXPECT_TRUE(shape->hitTestPoint(150, 102.9, false));
  EXPECT_EQ(stage->objectAt({150, 101}), holder.get());
  EXPECT_EQ(stage->objectAt({150, 110}), stage.get());
}

}  // namespace
}  // namespace lectern::rt
