// The overlap test gives exactly the literal two-bitmap method's answers (tests/drawing's
// LiteralOverlap): the same rectangle to the last unit and the same yes or no, over a seeded
// random corpus of pen strokes, board shapes, the eraser's rectangle, fills, pictures and
// nested clips, moved, scaled, turned, dimmed, tinted, masked and shadowed, at several
// accuracies, on stages shown at several window sizes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "drawing/board/shape_object.h"
#include "drawing/hit_test2.h"
#include "drawing/literal_overlap.h"
#include "runtime/display/bitmap.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/shape.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/graphics/raster_picture.h"
#include "support/test_stage.h"

namespace lectern::drawing {
namespace {

using rt::DisplayObject;

class Corpus {
 public:
  explicit Corpus(std::uint32_t seed) : rng_(seed) {}

  double uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
  }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(double p) { return uniform(0, 1) < p; }
  // Mostly whole or half units, as art places things, sometimes anywhere.
  double coordinate(double lo, double hi) {
    const double v = uniform(lo, hi);
    return chance(0.3) ? std::round(v * 2) / 2 : v;
  }

  // A pen stroke in pointer steps: short segments, turns sharp and gentle, now and then a dot,
  // a curve or a second piece.
  std::shared_ptr<DisplayObject> stroke(std::ostream& log) {
    auto clip = rt::make<rt::MovieClip>();
    clip->setName("dmc");
    const double widths[] = {0, 0.5, 1, 1.5, 2, 3, 4.5, 6, 10, 16};
    const double width = widths[pick(10)];
    const rt::LineCaps caps = chance(0.8)
                                  ? rt::LineCaps::Round
                                  : (chance(0.5) ? rt::LineCaps::None : rt::LineCaps::Square);
    const rt::LineJoints joints =
        chance(0.8) ? rt::LineJoints::Round
                    : (chance(0.5) ? rt::LineJoints::Miter : rt::LineJoints::Bevel);
    rt::Graphics& g = clip->graphics();
    g.lineStyle(width, 0x123456, chance(0.8) ? 1 : 0.4, caps, joints);
    rt::Point p{coordinate(0, 100), coordinate(0, 100)};
    g.moveTo(p.x, p.y);
    const int n = 1 + pick(chance(0.2) ? 200 : 30);
    double heading = uniform(0, 6.3);
    for (int i = 0; i < n; ++i) {
      heading += chance(0.15) ? uniform(-3, 3) : uniform(-0.4, 0.4);
      const double step = chance(0.05) ? 0 : uniform(0.3, 8);
      const rt::Point q{p.x + step * std::cos(heading), p.y + step * std::sin(heading)};
      if (chance(0.05))
        g.curveTo(p.x + uniform(-10, 10), p.y + uniform(-10, 10), q.x, q.y);
      else if (chance(0.02))
        g.moveTo(q.x, q.y);
      else
        g.lineTo(q.x, q.y);
      p = q;
    }
    log << "stroke w" << width << " caps" << int(caps) << " joints" << int(joints) << " n" << n;
    return clip;
  }

  // A board shape or the eraser's rectangle, from fractional corners.
  std::shared_ptr<DisplayObject> boardShape(std::ostream& log) {
    const char* kinds[] = {"square", "circle", "triangl", "polygon", "star"};
    const char* kind = chance(0.5) ? "square" : kinds[pick(5)];
    auto obj = board::newGraphF(0);
    obj->setProp("penColor", 0x999999);
    obj->setProp("penAlpha", 1);
    obj->setProp("fillColor", 0x000000);
    obj->setProp("fillAlpha", chance(0.5) ? 0.2 : 1);
    obj->setProp("startX", coordinate(0, 80));
    obj->setProp("startY", coordinate(0, 80));
    obj->setProp("endX", coordinate(0, 120));
    obj->setProp("endY", coordinate(0, 120));
    board::drawShapeOf(*obj, kind);
    log << "board " << kind;
    return obj;
  }

  std::shared_ptr<DisplayObject> fill(std::ostream& log) {
    auto s = rt::make<rt::Shape>();
    rt::Graphics& g = s->graphics();
    if (chance(0.4)) g.lineStyle(uniform(0, 5), 0x654321);
    g.beginFill(0xABCDEF, chance(0.7) ? 1 : 0);
    const int kind = pick(4);
    const double x = coordinate(0, 90), y = coordinate(0, 90);
    const double w = coordinate(0.2, 60), h = coordinate(0.2, 60);
    if (kind == 0) g.drawRect(x, y, w, h);
    if (kind == 1) g.drawCircle(x, y, w / 2);
    if (kind == 2) g.drawEllipse(x, y, w, h);
    if (kind == 3) g.drawRoundRect(x, y, w, h, uniform(0, 20));
    if (chance(0.2)) g.drawRect(x + w / 4, y + h / 4, w / 2, h / 2);  // a hole
    g.endFill();
    log << "fill " << kind;
    return s;
  }

  std::shared_ptr<DisplayObject> picture(std::ostream& log) {
    const int w = 4 + pick(40), h = 4 + pick(40);
    rt::SurfacePtr image = rt::makeImageSurface(w, h);
    auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image.get()));
    const int stride = cairo_image_surface_get_stride(image.get()) / 4;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::uint32_t a = chance(0.3) ? 0 : (chance(0.5) ? 255 : pick(256));
        px[y * stride + x] = (a << 24) | ((a / 2) << 16) | (a / 3);  // premultiplied
      }
    cairo_surface_mark_dirty(image.get());
    auto b =
        rt::make<rt::Bitmap>(std::make_shared<rt::RasterPicture>(std::move(image)), chance(0.5));
    b->setPosition(coordinate(0, 80), coordinate(0, 80));
    log << "picture " << w << "x" << h;
    return b;
  }

  // One object of any kind, sometimes in a clip of its own, with the looks a page gives.
  std::shared_ptr<DisplayObject> object(rt::MovieClip& page, std::ostream& log) {
    std::shared_ptr<DisplayObject> o;
    const int kind = pick(10);
    if (kind < 4)
      o = stroke(log);
    else if (kind < 7)
      o = boardShape(log);
    else if (kind < 9)
      o = fill(log);
    else
      o = picture(log);
    if (chance(0.25)) {
      auto holder = rt::make<rt::MovieClip>();
      holder->addChild(o);
      if (chance(0.5)) holder->addChild(chance(0.5) ? stroke(log) : fill(log));
      o = holder;
      log << " in a clip";
    }
    if (chance(0.4)) o->setPosition(o->x() + uniform(-20, 20), o->y() + uniform(-20, 20));
    if (chance(0.2)) {
      o->setScaleX(uniform(0.3, 2.5));
      o->setScaleY(chance(0.5) ? o->scaleX() : uniform(0.3, 2.5));
      log << " scaled";
    }
    if (chance(0.15)) {
      o->setRotation(uniform(-180, 180));
      log << " turned";
    }
    if (chance(0.15)) o->setAlpha(chance(0.5) ? 0.2 : 0);
    if (chance(0.1)) {
      rt::ColorTransform ct;
      ct.redMultiplier = 0;
      ct.redOffset = chance(0.5) ? -255 : 40;
      ct.alphaMultiplier = uniform(0, 1);
      ct.alphaOffset = chance(0.3) ? -200 : 0;
      o->setColorTransform(ct);
      log << " tinted";
    }
    if (auto* c = o->asContainer(); c && c->numChildren() > 0 && chance(0.15)) {
      // The looks inside count for the first object, not its own.
      rt::ColorTransform ct;
      ct.redOffset = -255;
      c->childAt(0)->setColorTransform(ct);
      log << " inner tint";
    }
    if (chance(0.05)) {
      rt::DropShadowFilter shadow;
      shadow.distance = uniform(0, 6);
      o->setFilters({shadow});
      log << " shadowed";
    }
    if (chance(0.05)) {
      auto mask = rt::make<rt::Shape>();
      mask->graphics().beginFill(0);
      mask->graphics().drawCircle(coordinate(20, 80), coordinate(20, 80), uniform(5, 50));
      mask->graphics().endFill();
      page.addChild(mask);
      o->setMask(mask);
      log << " masked";
    }
    if (chance(0.02)) {
      o->setVisible(false);
      log << " hidden";
    }
    page.addChild(o);
    return o;
  }

 private:
  std::mt19937 rng_;
};

std::string text(const rt::Rect& r) {
  std::ostringstream s;
  s << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
  return s.str();
}

TEST(HitTest2CorpusTest, SameAnswersAsTheLiteralMethod) {
  struct Window {
    int width, height;
  };
  // The stage as it is (800x600), stretched to 1080p, and shrunk.
  const Window windows[] = {{800, 600}, {1920, 1080}, {640, 360}};
  const double accuracies[] = {1, 1, 1, 1, 2, 0.5, 1.5, 3};
  int cases = 0, hits = 0;
  for (const Window& window : windows) {
    test::TestStage::Options options;
    options.windowWidth = window.width;
    options.windowHeight = window.height;
    test::TestStage t(options);
    Corpus corpus(7919u + static_cast<std::uint32_t>(window.width));
    for (int i = 0; i < 5000; ++i) {
      auto page = t.stage().addChild(rt::make<rt::MovieClip>());
      if (corpus.chance(0.1)) {
        page->setScaleX(corpus.uniform(0.5, 2));
        page->setScaleY(corpus.uniform(0.5, 2));
      }
      std::ostringstream log;
      log << "window " << window.width << " case " << i << ": ";
      auto first = corpus.object(*page, log);
      log << " / ";
      auto second = corpus.object(*page, log);
      const double accuracy = accuracies[corpus.pick(8)];
      log << " / accuracy " << accuracy;
      const rt::Rect literal = LiteralOverlap::intersection(*first, *second, accuracy);
      const rt::Rect fast = HitTest2::complexIntersectionRectangle(*first, *second, accuracy);
      ASSERT_EQ(text(fast), text(literal)) << log.str();
      ASSERT_EQ(HitTest2::complexHitTestObject(*first, *second, accuracy), literal.width != 0)
          << log.str();
      hits += literal.width != 0;
      ++cases;
      t.stage().removeChild(page);
      t.logs().clear();
    }
  }
  // A corpus that never (or always) overlaps would prove little.
  EXPECT_GT(hits, cases / 5);
  EXPECT_LT(hits, cases * 4 / 5);
}

// Tints at the edge of those that keep the flat colours: a channel that the first one's red
// must keep empty (or the second's white full) may be pushed across by a multiplier alone.
TEST(HitTest2CorpusTest, TintsAtTheEdgeOfKeepingTheFlatColoursGiveTheLiteralAnswers) {
  struct Case {
    const char* name;
    bool onFirst;  // else on the second
    std::uint32_t rgb;
    rt::ColorTransform ct;
  };
  auto tint = [](double rm, double gm, double bm, double ro, double go, double bo) {
    rt::ColorTransform ct;
    ct.redMultiplier = rm;
    ct.greenMultiplier = gm;
    ct.blueMultiplier = bm;
    ct.redOffset = ro;
    ct.greenOffset = go;
    ct.blueOffset = bo;
    return ct;
  };
  const Case cases[] = {
      {"green doubled on the first", true, 0x00FF00, tint(1, 2, 1, 0, 0, 0)},
      {"blue doubled on the first", true, 0x0000FF, tint(1, 1, 2, 0, 0, 0)},
      {"green doubled on dark green", true, 0x003000, tint(1, 2, 1, 0, 0, 0)},
      {"red halved on the first", true, 0x000000, tint(0.5, 1, 1, 0, 0, 0)},
      {"green raised by one on the first", true, 0x00FFFF, tint(1, 1, 1, 0, 1, 0)},
      {"red halved on the second", false, 0x000000, tint(0.5, 1, 1, 0, 0, 0)},
      {"green lowered by one on the second", false, 0x000000, tint(1, 1, 1, 0, -1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestStage t;
    auto page = t.stage().addChild(rt::make<rt::MovieClip>());
    // Each a clip holding its box: an object's own tint is not drawn, its children's are.
    auto boxIn = [&](double x, std::uint32_t rgb) {
      auto clip = page->addChild(rt::make<rt::MovieClip>());
      auto s = clip->addChild(rt::make<rt::Shape>());
      s->graphics().beginFill(rgb);
      s->graphics().drawRect(x, 0, 20, 20);
      s->graphics().endFill();
      return std::pair{clip, s};
    };
    auto [first, firstBox] = boxIn(0, c.onFirst ? c.rgb : 0x336699);
    auto [second, secondBox] = boxIn(10, c.onFirst ? 0x336699 : c.rgb);
    (c.onFirst ? firstBox : secondBox)->setColorTransform(c.ct);
    const rt::Rect literal = LiteralOverlap::intersection(*first, *second);
    EXPECT_EQ(text(HitTest2::complexIntersectionRectangle(*first, *second)), text(literal));
    EXPECT_EQ(HitTest2::complexHitTestObject(*first, *second), literal.width != 0);
  }
}

}  // namespace
}  // namespace lectern::drawing
