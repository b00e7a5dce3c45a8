// A container's own drawing: counted in its bounds, hit tests and picking as its own content,
// painted below its children.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/display/movie_clip.h"
#include "runtime/display/shape.h"
#include "runtime/graphics/bitmap_data.h"
#include "runtime/render/renderer.h"
#include "support/test_stage.h"

namespace lectern::rt {
namespace {

void square(Graphics& g, double x, double y, double side, std::uint32_t rgb) {
  g.beginFill(rgb);
  g.drawRect(x, y, side, side);
  g.endFill();
}

TEST(ContainerGraphicsTest, NoDrawingUntilAskedFor) {
  auto clip = make<MovieClip>();
  EXPECT_EQ(clip->drawing(), nullptr);
  EXPECT_EQ(clip->bounds(nullptr), Rect{});
  EXPECT_FALSE(clip->hitTestPoint(1, 1, true));
  clip->graphics();
  EXPECT_NE(clip->drawing(), nullptr);
}

TEST(ContainerGraphicsTest, DrawingCountsInBoundsAndHits) {
  test::TestStage t;
  auto clip = t.stage().addChild(make<MovieClip>());
  clip->setPosition(100, 50);
  const auto before = clip->changeGeneration();
  clip->graphics().lineStyle(4, 0xFF0000);
  clip->graphics().moveTo(0, 0);
  clip->graphics().lineTo(20, 0);
  EXPECT_GT(clip->changeGeneration(), before);
  auto child = clip->addChild(make<Shape>());
  square(child->graphics(), 30, 30, 10, 0x00FF00);
  // The line with half its width round it, and the child.
  EXPECT_EQ(clip->bounds(nullptr), (Rect{-2, -2, 42, 42}));
  EXPECT_EQ(clip->bounds(&t.stage()), (Rect{98, 48, 42, 42}));
  EXPECT_TRUE(clip->hitTestPoint(110, 51, true));
  EXPECT_FALSE(clip->hitTestPoint(110, 60, true));
  // A press on the drawing goes to the clip itself.
  EXPECT_EQ(t.stage().objectAt({110, 51}), clip.get());
  EXPECT_EQ(t.stage().objectAt({110, 60}), &t.stage());
}

TEST(ContainerGraphicsTest, DrawingIsPaintedBelowTheChildren) {
  auto clip = make<MovieClip>();
  square(clip->graphics(), 0, 0, 6, 0xFF0000);
  auto child = clip->addChild(make<Shape>());
  square(child->graphics(), 3, 3, 6, 0x0000FF);
  BitmapData bmp(10, 10, false, 0xFFFFFFFF);
  drawIntoBitmap(bmp, *clip);
  EXPECT_EQ(bmp.getPixel32(1, 1), 0xFFFF0000u);
  EXPECT_EQ(bmp.getPixel32(4, 4), 0xFF0000FFu);
  EXPECT_EQ(bmp.getPixel32(8, 8), 0xFF0000FFu);
  EXPECT_EQ(bmp.getPixel32(8, 1), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace lectern::rt
