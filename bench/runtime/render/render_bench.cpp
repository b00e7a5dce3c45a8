// Drawing a busy page at 1920x1080: the full redraw of a page change, and an unchanged frame.
#include <benchmark/benchmark.h>

#include "runtime/display/bitmap.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/shape.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/graphics/raster_picture.h"
#include "runtime/render/stage_renderer.h"

namespace lectern::rt {
namespace {

// An opaque green square with a 70% white disc blended over it. The surface is moved into the
// picture while the context is still alive, which works because a cairo context holds its own
// reference to its surface.
std::shared_ptr<const RasterPicture> testPicture(int size) {
  SurfacePtr s = makeImageSurface(size, size);
  ContextPtr cr = makeContext(s.get());
  cairo_set_source_rgb(cr.get(), 0.2, 0.6, 0.3);
  cairo_paint(cr.get());
  cairo_set_source_rgba(cr.get(), 1, 1, 1, 0.7);
  cairo_arc(cr.get(), size / 2.0, size / 2.0, size / 3.0, 0, 6.3);
  cairo_fill(cr.get());
  return std::make_shared<RasterPicture>(std::move(s));
}

// 200 shapes, 20 bitmaps (some scaled or rotated) and 20 text fields over a 1920x1080 stage.
struct BusyPage {
  // Children are added back to front: the background must come first or it would cover the rest.
  // Positions and colours derive from the loop index alone, so every benchmark draws the same
  // page.
  BusyPage() : stage(Stage::create(1920, 1080, 24)), target(makeImageSurface(1920, 1080)) {
    auto page = make<MovieClip>();
    stage->addChild(page);
    auto bg = make<Shape>();
    bg->graphics().beginFill(0xF4EEDD);
    bg->graphics().drawRect(0, 0, 1920, 1080);
    page->addChild(bg);
    // 199 here and the background make up the 200 shapes.
    for (int i = 0; i < 199; ++i) {
      auto s = make<Shape>();
      Graphics& g = s->graphics();
      g.lineStyle(3, 0x333333);
      // The largest offset, 198 * 97 = 19206, changes only the green and blue bytes, so the sum
      // stays a valid 24-bit colour.
      g.beginFill(0x4A90D9 + i * 97);
      if (i % 3 == 0) {
        g.drawRoundRect(0, 0, 120, 48, 12);
      } else if (i % 3 == 1) {
        g.drawCircle(30, 30, 30);
      } else {
        g.moveTo(0, 0);
        g.curveTo(40, -30, 80, 0);
        g.lineTo(60, 50);
        g.lineTo(0, 0);
      }
      g.endFill();
      // The remainders scatter the shapes and let them overlap: i = 14 gives x 118, y 994.
      s->setPosition((i * 137) % 1800, (i * 71) % 1000);
      page->addChild(s);
    }
    auto pic = testPicture(128);
    for (int i = 0; i < 20; ++i) {
      // All 20 bitmaps share one picture; five are enlarged, five rotated and ten drawn plain.
      auto b = make<Bitmap>(pic, true);
      b->setPosition(100 + (i % 5) * 350, 80 + (i / 5) * 250);
      if (i % 4 == 1) b->setScaleX(1.5), b->setScaleY(1.5);
      if (i % 4 == 2) b->setRotation(15);
      page->addChild(b);
    }
    for (int i = 0; i < 20; ++i) {
      auto t = make<TextField>(TextFieldType::Dynamic);
      t->setBoxSize(400, 40);
      TextStyle style;
      style.size = 24;
      t->setStyle(style);
      // The number makes each string different, and each line mixes Chinese with Latin text.
      t->setText("第" + std::to_string(i + 1) + "課 我們的教室 Lesson");
      t->setPosition(60 + (i % 4) * 460, 40 + (i / 4) * 200);
      page->addChild(t);
    }
  }
  std::shared_ptr<Stage> stage;
  SurfacePtr target;
  StageRenderer renderer;
};

// The untimed render first lets the renderer fill what it caches, so the loop measures repeated
// full redraws, not the first one. The final `true` asks for the full redraw even though nothing
// changed.
void BM_FullRedrawBusyPage(benchmark::State& state) {
  BusyPage page;
  page.renderer.render(*page.stage, page.target.get(), {}, true);
  for (auto _ : state) {
    auto rects = page.renderer.render(*page.stage, page.target.get(), {}, true);
    benchmark::DoNotOptimize(rects);
  }
}
BENCHMARK(BM_FullRedrawBusyPage)->Unit(benchmark::kMillisecond);

// The first frame of a page: nothing is cached yet, every path and line of text is drawn.
void BM_FirstFrameBusyPage(benchmark::State& state) {
  BusyPage page;
  for (auto _ : state) {
    // Made anew inside the loop so that no iteration inherits the caches of the last; its
    // construction and destruction are therefore timed too. The page's own renderer stays unused
    // here.
    StageRenderer renderer;
    auto rects = renderer.render(*page.stage, page.target.get(), {}, true);
    benchmark::DoNotOptimize(rects);
  }
}
BENCHMARK(BM_FirstFrameBusyPage)->Unit(benchmark::kMillisecond);

// The full render before the loop gives the renderer a finished frame to compare with. Without it
// the first iteration would draw the whole page and distort a figure measured in microseconds.
void BM_UnchangedFrameBusyPage(benchmark::State& state) {
  BusyPage page;
  page.renderer.render(*page.stage, page.target.get(), {}, true);
  for (auto _ : state) {
    auto rects = page.renderer.render(*page.stage, page.target.get(), {});
    benchmark::DoNotOptimize(rects);
  }
}
BENCHMARK(BM_UnchangedFrameBusyPage)->Unit(benchmark::kMicrosecond);

// One small object moving on the busy page: the usual animated frame.
void BM_OneShapeMovesOnBusyPage(benchmark::State& state) {
  BusyPage page;
  auto mover = make<Shape>();
  mover->graphics().beginFill(0xFF0000);
  mover->graphics().drawCircle(0, 0, 20);
  // Added to the stage after the page, so it moves in front of everything else.
  page.stage->addChild(mover);
  page.renderer.render(*page.stage, page.target.get(), {}, true);
  double x = 100;
  for (auto _ : state) {
    // Steps 107, 114 and so on up to 1801, then jumps back to 100. The value differs from the
    // previous one every time, so no iteration turns into an unchanged frame.
    x = x > 1800 ? 100 : x + 7;
    mover->setPosition(x, 500);
    auto rects = page.renderer.render(*page.stage, page.target.get(), {});
    benchmark::DoNotOptimize(rects);
  }
}
BENCHMARK(BM_OneShapeMovesOnBusyPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lectern::rt
