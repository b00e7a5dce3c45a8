// While a rectangle is dragged, every pointer move redraws it and runs the overlap test against
// each drawing on the page: the cost of one move by the number of strokes on the page.
#include <benchmark/benchmark.h>

#include <memory>

#include "answer_draw/page_eraser.h"
#include "runtime/core/log.h"
#include "runtime/core/loop.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"

namespace lectern::answer_draw {
namespace {

struct Sheet {
  rt::LogCapture quiet;  // the overlap test traces every call
  rt::Loop loop;
  std::shared_ptr<rt::Stage> stage = rt::Stage::create(800, 600, 24);
  std::shared_ptr<rt::MovieClip> page = stage->addChild(rt::make<rt::MovieClip>());
  PageEraser eraser{*page, {}};

  explicit Sheet(int strokes) {
    rt::Graphics& bg = page->graphics();
    bg.beginFill(0xFFFFFF);
    bg.drawRect(0, 0, 800, 600);
    bg.endFill();
    for (int i = 0; i < strokes; ++i) {
      auto stroke = page->addChild(rt::make<rt::MovieClip>());
      stroke->setName("dmc");
      rt::Graphics& g = stroke->graphics();
      g.lineStyle(5, 0xFF0000, 1);
      g.moveTo(50, 20 + i * 9);
      g.lineTo(750, 30 + i * 9);
    }
    eraser.arm();
    stage->pointerMove({100, 100});
    stage->pointerDown({100, 100});
  }
};

void BM_RectangleMoveByStrokes(benchmark::State& state) {
  Sheet sheet(static_cast<int>(state.range(0)));
  bool far = false;
  for (auto _ : state) {
    sheet.stage->pointerMove(far ? rt::Point{400, 300} : rt::Point{380, 290});
    far = !far;
    sheet.quiet.clear();
  }
}
BENCHMARK(BM_RectangleMoveByStrokes)->RangeMultiplier(4)->Range(1, 64);

}  // namespace
}  // namespace lectern::answer_draw
