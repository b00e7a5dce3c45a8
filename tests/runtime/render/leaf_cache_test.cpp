// The leaf cache's choice between drawing content directly and keeping it as pixels: what it
// keeps, when it makes the raster, and how much of that a frame may do.
#include "runtime/render/leaf_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/shape.h"
#include "runtime/graphics/cairo_ptr.h"

namespace lectern::rt {
namespace {

// A target and a leaf cache, drawing plain shapes through it as the painter does.
struct Scene {
  SurfacePtr target = makeImageSurface(1000, 800);
  LeafCache cache;
  int painted = 0;  // calls of the paint function, into the target or a raster

  // Draws `o` (whose device box is `box`) with the target clipped to `clip`.
  void draw(const Shape& o, const PixelRect& box, const PixelRect& clip) {
    ContextPtr cr = makeContext(target.get());
    cairo_rectangle(cr.get(), clip.x, clip.y, clip.width, clip.height);
    cairo_clip(cr.get());
    cache.draw(cr.get(), o, o.graphics().changeCount(), Matrix::translation(box.x, box.y), {}, box,
               [&](cairo_t*, const Matrix&) { ++painted; });
  }
};

std::shared_ptr<Shape> box(double w, double h) {
  auto s = make<Shape>();
  s->graphics().lineStyle(2, 0x000000);
  s->graphics().beginFill(0x336699);
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  return s;
}

TEST(LeafCacheTest, OnlyContentSlowerToDrawThanToCopyIsWorthPixels) {
  struct Case {
    const char* name;
    std::function<void(Graphics&)> draw;
    bool direct;
  };
  const std::vector<Case> cases = {
      {"a full-screen background",
       [](Graphics& g) {
         g.beginFill(0xF4EEDD);
         g.drawRect(0, 0, 1920, 1080);
       },
       true},
      {"a rounded panel and an ellipse",
       [](Graphics& g) {
         g.beginFill(0xFFFFFF);
         g.drawRoundRect(0, 0, 400, 300, 24);
         g.beginFill(0x6AAB3C);
         g.drawEllipse(10, 10, 90, 26);
       },
       true},
      {"an outline",
       [](Graphics& g) {
         g.lineStyle(2, 0);
         g.drawRect(0, 0, 50, 50);
       },
       false},
      {"a fill of many points",
       [](Graphics& g) {
         g.beginFill(0x123456);
         g.moveTo(0, 0);
         for (int i = 1; i < 40; ++i) g.lineTo(i * 3, (i % 2) * 20);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Graphics g;
    c.draw(g);
    g.endFill();
    EXPECT_EQ(LeafCache::drawsAsFastDirectly(g), c.direct);
  }
}

TEST(LeafCacheTest, PixelsAreKeptOnlyFromADrawOfTheWhole) {
  Scene scene;
  auto s = box(200, 100);
  const PixelRect at{100, 100, 200, 100};
  const PixelRect whole{0, 0, 1000, 800}, hover{150, 150, 20, 20};
  scene.draw(*s, at, whole);  // first seen: drawn directly
  scene.draw(*s, at, hover);  // seen again, but only a corner of it redrawn
  scene.draw(*s, at, hover);
  EXPECT_EQ(scene.cache.rasterCount(), 0u) << "no raster of the whole for a hover's pixels";
  scene.draw(*s, at, whole);
  EXPECT_EQ(scene.cache.rasterCount(), 1u);
  EXPECT_EQ(scene.painted, 4) << "the raster drawn once, copied from then on";
  scene.draw(*s, at, hover);
  EXPECT_EQ(scene.painted, 4);

  // Partly off the target: the part on it is the whole that counts.
  auto t = box(300, 100);
  const PixelRect hanging{800, 10, 300, 100};
  scene.draw(*t, hanging, whole);
  scene.draw(*t, hanging, whole);
  EXPECT_EQ(scene.cache.rasterCount(), 2u);
}

TEST(LeafCacheTest, AFrameMakesRastersOfALimitedAreaAndTheRestFollow) {
  Scene scene;
  std::vector<std::shared_ptr<Shape>> shapes;
  for (int i = 0; i < 8; ++i) shapes.push_back(box(300, 300));
  const PixelRect whole{0, 0, 1000, 800};
  auto frame = [&] {
    scene.cache.beginFrame();
    for (int i = 0; i < 8; ++i)
      scene.draw(*shapes[i], {(i % 3) * 300, (i / 3) * 250, 300, 300}, whole);
    return scene.cache.rasterCount();
  };
  frame();
  const std::size_t second = frame();
  EXPECT_GE(second, 1u);
  EXPECT_LT(second, 8u) << "a second draw of the page is not all rasters";
  std::size_t last = second;
  for (int i = 0; i < 8 && last < 8; ++i) {
    const std::size_t now = frame();
    EXPECT_GT(now, last) << "every frame makes some";
    last = now;
  }
  EXPECT_EQ(last, 8u);

  // One bigger than a frame's share still gets its raster, when it comes first.
  auto big = box(900, 700);
  const PixelRect at{0, 0, 900, 700};
  scene.cache.beginFrame();
  scene.draw(*big, at, whole);
  scene.cache.beginFrame();
  scene.draw(*big, at, whole);
  EXPECT_EQ(scene.cache.rasterCount(), 9u);
}

}  // namespace
}  // namespace lectern::rt
