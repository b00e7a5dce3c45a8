// The pixel-exact overlap test: box overlap first, then the pixels both objects paint, in root
// coordinates, whatever the objects' colours, opacity and tints.
#include "drawing/hit_test2.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/display/movie_clip.h"
#include "runtime/display/shape.h"
#include "support/test_stage.h"

namespace lectern::rt {
// Readable failures.
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
}  // namespace lectern::rt

namespace lectern::drawing {
namespace {

using rt::DisplayObject;
using rt::Rect;
using Pair = std::pair<std::shared_ptr<DisplayObject>, std::shared_ptr<DisplayObject>>;

// Draws at (x, y) inside the shape and leaves the shape itself at the origin, so under an
// untransformed page these numbers are page coordinates.
std::shared_ptr<rt::Shape> box(double x, double y, double w, double h,
                               std::uint32_t rgb = 0x336699) {
  auto s = rt::make<rt::Shape>();
  s->graphics().beginFill(rgb);
  s->graphics().drawRect(x, y, w, h);
  s->graphics().endFill();
  return s;
}

std::shared_ptr<rt::Shape> line(double x0, double y0, double x1, double y1, double width) {
  auto s = rt::make<rt::Shape>();
  s->graphics().lineStyle(width, 0x000000);
  s->graphics().moveTo(x0, y0);
  s->graphics().lineTo(x1, y1);
  return s;
}

// A stage with one page on it. Objects passed to add share that page as their root, whose units
// the expected rectangles are in.
struct Scene {
  test::TestStage t;
  std::shared_ptr<rt::MovieClip> page = rt::make<rt::MovieClip>();
  explicit Scene(const test::TestStage::Options& options = {}) : t(options) {
    t.stage().addChild(page);
  }
  template <class T>
  std::shared_ptr<T> add(std::shared_ptr<T> o) {
    return page->addChild(std::move(o));
  }
};

// traces counts the log lines of one rectangle call: 2 when the box overlap step ran, 0 when the
// test stopped before it. accurracy is the number of scratch pixels per unit.
struct Case {
  const char* name;
  std::function<Pair(Scene&)> build;
  bool hit;
  Rect rect;
  std::size_t traces;
  double accurracy = 1;
};

// Builders run only when a test calls them with its own Scene, so both tests share this table
// without sharing display objects.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"boxes apart: no trace, no bitmap",
       [](Scene& s) {
         return Pair{s.add(box(0, 0, 10, 10)), s.add(box(50, 50, 10, 10))};
       },
       false,
       {},
       0},
      {"one object off the display tree has no root",
       [](Scene& s) {
         // The second box is never added to the page. Its numbers match the first, yet there is no
         // common root to measure in; the two traces show the box step was still reached.
         return Pair{s.add(box(0, 0, 10, 10)), box(0, 0, 10, 10)};
       },
       false,
       {},
       2},
      {"an overlap less than one pixel wide",
       [](Scene& s) {
         // Shares x 9.5 to 10, half a pixel at accuracy 1, which counts as nothing.
         return Pair{s.add(box(0, 0, 10, 10)), s.add(box(9.5, 0, 10, 10))};
       },
       false,
       {},
       2},
      {"a diagonal stroke whose box crosses a rectangle its line never enters",
       [](Scene& s) {
         // The line runs through (70, 70), while the rectangle ends at y 20. No pixel is shared,
         // so the result keeps the box overlap's corner (70, 5) with zero size instead of being
         // {}.
         return Pair{s.add(line(0, 0, 100, 100, 2)), s.add(box(70, 5, 25, 15))};
       },
       false,
       {70, 5, 0, 0},
       2},
      {"one pixel painted by both",
       [](Scene& s) {
         return Pair{s.add(box(0, 0, 10, 10)), s.add(box(9, 9, 10, 10))};
       },
       true,
       {9, 9, 1, 1},
       2},
      {"an empty clip never overlaps",
       [](Scene& s) {
         return Pair{s.add(rt::make<rt::MovieClip>()), s.add(box(0, 0, 10, 10))};
       },
       false,
       {},
       0},
      {"nested in a scaled container: the scale enters through the full transform",
       [](Scene& s) {
         auto holder = s.add(rt::make<rt::MovieClip>());
         holder->setScaleX(2);
         holder->setScaleY(2);
         auto inner = holder->addChild(box(10, 10, 10, 10));  // 20..40 on the page
         return Pair{inner, s.add(box(35, 30, 20, 20))};
       },
       true,
       {35, 30, 5, 10},
       2},
      {"a scaled root: only its own scale is divided out",
       [](Scene& s) {
         // Doubling makes the overlap 10 by 10 outside the page, but the answer stays in the
         // page's own units: 15 to 20 is 5.
         s.page->setScaleX(2);
         s.page->setScaleY(2);
         return Pair{s.add(box(10, 10, 10, 10)), s.add(box(15, 15, 10, 10))};
       },
       true,
       {15, 15, 5, 5},
       2},
      {"dimmed and tinted objects are tested like plain ones",
       [](Scene& s) {
         auto a = s.add(box(0, 0, 10, 10, 0x0000FF));
         a->setAlpha(0.2);
         auto b = s.add(rt::make<rt::MovieClip>());
         auto inner = b->addChild(box(5, 5, 10, 10, 0xFFFFFF));
         rt::ColorTransform dark;
         dark.redMultiplier = dark.greenMultiplier = dark.blueMultiplier = 0;
         dark.alphaMultiplier = 0.2;
         inner->setColorTransform(dark);
         // Fully transparent, and its child is tinted black at 0.2, yet the shared square from 5
         // to 10 must still count.
         b->setAlpha(0);
         return Pair{a, b};
       },
       true,
       {5, 5, 5, 5},
       2},
      {"a pen stroke clip against a rectangle",
       [](Scene& s) {
         auto stroke = s.add(rt::make<rt::MovieClip>());
         stroke->setName("dmc");
         stroke->graphics().lineStyle(4, 0xFF0000, 1);
         stroke->graphics().moveTo(0, 50);
         // Width 4 centred on y 50 paints y 48 to 52, hence the height of 4.
         stroke->graphics().lineTo(100, 50);
         return Pair{stroke, s.add(box(40, 40, 20, 20))};
       },
       true,
       {40, 48, 20, 4},
       2},
      {"accuracy 2: half a unit is one scratch pixel",
       [](Scene& s) {
         // The 0.5 overlap times 2 is one scratch pixel, enough to test; dividing back by 2 gives
         // the width 0.5.
         return Pair{s.add(box(0, 0, 10, 10)), s.add(box(9.5, 0, 10, 10))};
       },
       true,
       {9.5, 0, 0.5, 10},
       2,
       2},
      {"accuracy 2 keeps a one-unit overlap one unit",
       [](Scene& s) {
         return Pair{s.add(box(0, 0, 10, 10)), s.add(box(9, 9, 10, 10))};
       },
       true,
       {9, 9, 1, 1},
       2,
       2},
  };
  return all;
}

TEST(HitTest2Test, PaintedPixelsInRootCoordinates) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Scene scene;
    auto [first, second] = c.build(scene);
    // Drops whatever building logged, so the count below covers the rectangle call alone; the hit
    // test comes after that count for the same reason.
    scene.t.logs().clear();
    const Rect r = HitTest2::complexIntersectionRectangle(*first, *second, c.accurracy);
    EXPECT_EQ(r, c.rect);
    EXPECT_EQ(scene.t.logs().lines().size(), c.traces);
    EXPECT_EQ(HitTest2::complexHitTestObject(*first, *second, c.accurracy), c.hit);
  }
}

// The window size must not leak into the results: they are in root units, so the same table of
// rectangles holds.
TEST(HitTest2Test, AWindowScaledStageGivesTheSameAnswers) {
  test::TestStage::Options big;
  big.windowWidth = 1600;
  big.windowHeight = 900;
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Scene scene(big);
    auto [first, second] = c.build(scene);
    EXPECT_EQ(HitTest2::complexIntersectionRectangle(*first, *second, c.accurracy), c.rect);
  }
}

// The plain box test logs even when the boxes are apart, unlike the pixel test, which is expected
// to leave no trace then.
TEST(HitTest2Test, BoxOverlapTracesBothObjectsAndTheBoxTest) {
  Scene scene;
  auto a = scene.add(box(0, 0, 30, 20));
  auto b = scene.add(rt::make<rt::MovieClip>());
  b->addChild(box(10, 5, 40, 40));
  auto apart = scene.add(box(200, 200, 5, 5));
  scene.t.logs().clear();
  EXPECT_EQ(HitTest2::intersectionRectangle(*a, *b), (Rect{10, 5, 20, 15}));
  EXPECT_EQ(HitTest2::intersectionRectangle(*a, *apart), Rect{});
  EXPECT_EQ(scene.t.logs().lines(),
            (std::vector<std::string>{"[object Shape] [object MovieClip]", "true",
                                      "[object Shape] [object Shape]", "false"}));
}

}  // namespace
}  // namespace lectern::drawing
