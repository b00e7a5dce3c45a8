// The eraser asks the overlap test about every candidate on every pointer move: its cost should
// follow the boxes' overlap, not the size of the objects, and boxes that miss cost almost nothing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "drawing/hit_test2.h"
#include "runtime/core/log.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/shape.h"
#include "runtime/display/stage.h"

namespace lectern::drawing {
namespace {

struct Board {
  rt::LogCapture quiet;  // the test traces every call
  std::shared_ptr<rt::Stage> stage = rt::Stage::create(1024, 768, 24);
  std::shared_ptr<rt::MovieClip> page = stage->addChild(rt::make<rt::MovieClip>());
  std::shared_ptr<rt::MovieClip> stroke = page->addChild(rt::make<rt::MovieClip>());
  std::shared_ptr<rt::Shape> eraser = page->addChild(rt::make<rt::Shape>());

  // A wavy stroke across the page and a square eraser of the given side over its middle.
  explicit Board(double side, double eraserX = 500) {
    rt::Graphics& g = stroke->graphics();
    g.lineStyle(3, 0xFF0000, 1);
    g.moveTo(0, 400);
    for (int i = 1; i <= 1000; ++i) g.lineTo(i, 400 + 150 * std::sin(i * 0.02));
    eraser->graphics().beginFill(0x000000, 0.2);
    eraser->graphics().drawRect(eraserX, 400 - side / 2, side, side);
    eraser->graphics().endFill();
  }
};

void BM_OverlapTestByEraserSide(benchmark::State& state) {
  Board board(static_cast<double>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(HitTest2::complexHitTestObject(*board.stroke, *board.eraser));
    board.quiet.clear();
  }
}
BENCHMARK(BM_OverlapTestByEraserSide)->Arg(20)->Arg(100)->Arg(400);

void BM_OverlapTestBoxesApart(benchmark::State& state) {
  Board board(20, 2000);
  for (auto _ : state)
    benchmark::DoNotOptimize(HitTest2::complexHitTestObject(*board.stroke, *board.eraser));
}
BENCHMARK(BM_OverlapTestBoxesApart);

}  // namespace
}  // namespace lectern::drawing
