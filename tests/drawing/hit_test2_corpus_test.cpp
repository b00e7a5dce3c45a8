// The overlap test gives exactly the literal two-bitmap method's answers (tests/drawing's
// LiteralOverlap): the same rectangle to the last unit and the same yes or no, over a seeded
// random corpus of pen strokes, board shapes, the eraser's rectangle, fills, pictures and
// nested clips, moved, scaled, turned, dimmed, tinted, masked and shadowed, at several
// accuracies, on stages shown at several window sizes; and over pairs whose edges lie within
// fractions of a pixel, where the rasteriser's rounding decides.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>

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

// The eraser's rectangle from two corners, placed at `at`.
std::shared_ptr<rt::MovieClip> eraserRect(rt::Point from, rt::Point to, rt::Point at) {
  auto eraser = board::newGraphF(0);
  eraser->setProp("penColor", 0x999999);
  eraser->setProp("penAlpha", 1);
  eraser->setProp("fillColor", 0x000000);
  eraser->setProp("fillAlpha", 0.2);
  eraser->setProp("startX", from.x);
  eraser->setProp("startY", from.y);
  eraser->setProp("endX", to.x);
  eraser->setProp("endY", to.y);
  board::drawShapeOf(*eraser, "square");
  eraser->setPosition(at.x, at.y);
  return eraser;
}

// A thick square-capped, miter-joined stroke going almost straight down past the eraser's
// rectangle: their boxes overlap by a sliver at the cap's corner, where no pixel is painted by
// both. The answer must not depend on which comes first.
TEST(HitTest2CorpusTest, AStrokeCapBesideTheEraserSharesNoPixel) {
  test::TestStage t;
  auto page = t.stage().addChild(rt::make<rt::MovieClip>());
  auto stroke = page->addChild(rt::make<rt::MovieClip>());
  stroke->setName("dmc");
  rt::Graphics& g = stroke->graphics();
  g.lineStyle(4.5961661149779909, 0x112233, 1, rt::LineCaps::Square, rt::LineJoints::Miter);
  const rt::Point top{88.577828072171982, 92.456673973863644};
  const rt::Point bottom{88.576770345978829, 380.41396560099366};
  g.moveTo(top.x, top.y);
  // Eight points down the way, each a hair off the straight line.
  const double drift[] = {0.00031, -0.00012, 0.00047, 0.00005, -0.00029, 0.00018, -0.00041, 0};
  for (int i = 1; i <= 8; ++i) {
    const double t8 = i / 8.0;
    g.lineTo(top.x + (bottom.x - top.x) * t8 + drift[i - 1], top.y + (bottom.y - top.y) * t8);
  }
  stroke->setPosition(10.089566961256455, -10.877306410783865);
  auto eraser = page->addChild(eraserRect({3.8378197660844484, 84.919835057009777},
                                          {92.072228548751553, 53.697242160467191},
                                          {4.415891977577914, -3.0458624213939984}));
  const DisplayObject& a = *stroke;
  const DisplayObject& b = *eraser;
  for (auto [first, second] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
    const rt::Rect literal = LiteralOverlap::intersection(*first, *second);
    EXPECT_EQ(literal.width, 0);
    EXPECT_EQ(text(HitTest2::complexIntersectionRectangle(*first, *second)), text(literal));
    EXPECT_FALSE(HitTest2::complexHitTestObject(*first, *second));
  }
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

// Edges within fractions of a pixel of each other and of the pixel grid, where the rasteriser's
// rounding decides: pens thin and thick, with every cap and joint, going almost straight down or
// across beside a rectangle's side or past its corner, and rectangles touching by a corner.
class NearEdges {
 public:
  explicit NearEdges(std::uint32_t seed) : c_(seed) {}

  // How far an edge is put from where it would just touch: nothing, a fixed-point step, or a
  // fraction of a pixel either way.
  double nudge() {
    const double steps[] = {0, 1.0 / 256, 0.003, 0.01, 0.05, 0.2, 0.5, 0.9};
    const double v = steps[c_.pick(8)] * (c_.chance(0.5) ? 1 : -1);
    return c_.chance(0.3) ? v * c_.uniform(0.5, 1.5) : v;
  }
  // A place on the grid, half-way between, or anywhere.
  double at(double lo, double hi) {
    const double v = c_.uniform(lo, hi);
    const int kind = c_.pick(3);
    return kind == 0 ? std::round(v) : kind == 1 ? std::round(v) + 0.5 : v;
  }

  // A pen going almost straight down (or across) from `start` for `length`, through a few
  // points each a hair off the line; `half` comes back as the pen's half width.
  std::shared_ptr<rt::MovieClip> axisStroke(rt::Point start, double length, bool down, double& half,
                                            std::ostream& log) {
    const double widths[] = {0.5, 1, 1.5, 2, 3, 4.5961661149779909, 6, 10, 16};
    const double width = c_.chance(0.7) ? widths[c_.pick(9)] : c_.uniform(0.3, 16);
    const auto caps = static_cast<rt::LineCaps>(c_.pick(3));
    const auto joints = static_cast<rt::LineJoints>(c_.pick(3));
    auto clip = rt::make<rt::MovieClip>();
    clip->setName("dmc");
    rt::Graphics& g = clip->graphics();
    g.lineStyle(width, 0x112233, c_.chance(0.8) ? 1 : 0.4, caps, joints);
    g.moveTo(start.x, start.y);
    const int points = 1 + c_.pick(9);
    const double drift = c_.chance(0.5) ? 0.001 : 0.05;
    for (int i = 1; i <= points; ++i) {
      const double along = length * i / points;
      const double off = i == points && c_.chance(0.3) ? 0 : c_.uniform(-drift, drift);
      if (down)
        g.lineTo(start.x + off, start.y + along);
      else
        g.lineTo(start.x + along, start.y + off);
    }
    half = width / 2;
    log << "pen w" << width << " caps" << int(caps) << " joints" << int(joints) << " points "
        << points << (down ? " down" : " across");
    return clip;
  }

  // A filled rectangle, plain or as the eraser draws it (its outline 3 wide, half of it outside
  // the corners given); `grow` is how far its paint reaches beyond them.
  std::shared_ptr<DisplayObject> rectangle(rt::Box box, double& grow, std::ostream& log) {
    if (c_.chance(0.5)) {
      grow = board::kOutlineWidth / 2;
      log << "eraser";
      return eraserRect({box.minX + grow, box.minY + grow}, {box.maxX - grow, box.maxY - grow},
                        {0, 0});
    }
    grow = 0;
    auto s = rt::make<rt::Shape>();
    s->graphics().beginFill(0xABCDEF, c_.chance(0.8) ? 1 : 0.3);
    s->graphics().drawRect(box.minX, box.minY, box.maxX - box.minX, box.maxY - box.minY);
    s->graphics().endFill();
    log << "rect";
    return s;
  }

  // Two objects placed edge to edge (or corner to corner) with a nudge between them.
  std::pair<std::shared_ptr<DisplayObject>, std::shared_ptr<DisplayObject>> pair(
      std::ostream& log) {
    double grow = 0, half = 0;
    const int kind = c_.pick(4);
    if (kind == 3) {
      // Rectangles touching by a corner.
      const double x = at(20, 80), y = at(20, 80);
      const double w1 = at(5, 40), h1 = at(5, 40), w2 = at(5, 40), h2 = at(5, 40);
      auto a = rectangle({x - w1, y - h1, x, y}, grow, log);
      log << " / ";
      const double dx = nudge() - c_.pick(3), dy = nudge() - c_.pick(3);
      double grow2 = 0;
      auto b = rectangle({x + dx, y + dy, x + dx + w2, y + dy + h2}, grow2, log);
      // Shift the second by both objects' reach, so the painted corners meet.
      b->setPosition(b->x() + grow + grow2, b->y() + grow + grow2);
      log << " corners";
      return {a, b};
    }
    const bool down = c_.chance(0.5);
    const rt::Point start{at(20, 80), at(20, 80)};
    const double length = c_.chance(0.3) ? at(1, 6) : at(20, 300);
    auto pen = axisStroke(start, length, down, half, log);
    log << " / ";
    // The rectangle beside the pen's side (kind 0), beyond its start's cap (kind 1) or past
    // the corner of both (kind 2), its painted edge a nudge from the pen's.
    const double depth = at(3, 40), span = c_.chance(0.5) ? at(2, 20) : at(20, 200);
    const double across = (down ? start.x : start.y) - half;
    const double along = (down ? start.y : start.x) - half;
    rt::Box box;
    const double n = nudge();
    if (kind == 0) {
      const double from = along + c_.uniform(-span, length);
      box = {across - depth, from, across, from + span};
    } else if (kind == 1) {
      const double from = across + c_.uniform(-span, 2 * half);
      box = {from, along - depth, from + span, along};
    } else {
      box = {across - depth, along - depth, across, along};
    }
    if (!down) box = {box.minY, box.minX, box.maxY, box.maxX};
    auto r = rectangle(box, grow, log);
    // Its paint goes a few whole pixels and `n` into the pen's (`grow` out from the box).
    const double shift = c_.pick(5) + n - grow;
    if (kind == 0 || kind == 2) down ? r->setX(r->x() + shift) : r->setY(r->y() + shift);
    if (kind == 1 || kind == 2) down ? r->setY(r->y() + shift) : r->setX(r->x() + shift);
    log << " kind " << kind << " nudge " << n;
    return {pen, r};
  }

  Corpus& corpus() { return c_; }

 private:
  Corpus c_;
};

TEST(HitTest2CorpusTest, SameAnswersWithEdgesWithinFractionsOfAPixel) {
  const int windowWidths[] = {800, 1920};
  int cases = 0, hits = 0;
  for (const int windowWidth : windowWidths) {
    test::TestStage::Options options;
    options.windowWidth = windowWidth;
    options.windowHeight = windowWidth * 3 / 4;
    test::TestStage t(options);
    NearEdges near(104729u + static_cast<std::uint32_t>(windowWidth));
    for (int i = 0; i < 60000; ++i) {
      auto page = t.stage().addChild(rt::make<rt::MovieClip>());
      std::ostringstream log;
      log << "window " << windowWidth << " case " << i << ": ";
      auto [a, b] = near.pair(log);
      page->addChild(a);
      page->addChild(b);
      // The pair as a whole off the grid now and then, as a pointer's stage units are.
      if (near.corpus().chance(0.3))
        page->setPosition(near.corpus().uniform(-1, 1), near.corpus().uniform(-1, 1));
      for (auto [first, second] : {std::pair{a.get(), b.get()}, std::pair{b.get(), a.get()}}) {
        const rt::Rect literal = LiteralOverlap::intersection(*first, *second);
        ASSERT_EQ(text(HitTest2::complexIntersectionRectangle(*first, *second)), text(literal))
            << log.str() << (first == a.get() ? " (in order)" : " (turned round)");
        ASSERT_EQ(HitTest2::complexHitTestObject(*first, *second), literal.width != 0)
            << log.str() << (first == a.get() ? " (in order)" : " (turned round)");
        hits += literal.width != 0;
        ++cases;
      }
      t.stage().removeChild(page);
      t.logs().clear();
    }
  }
  // Edges this close must fall both ways.
  EXPECT_GT(hits, cases / 10);
  EXPECT_LT(hits, cases * 9 / 10);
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
