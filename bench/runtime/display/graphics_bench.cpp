// Appending segments to one drawing must stay O(1) each: a freehand stroke grows by one
// segment per pointer move and its bounds are asked for on every move (overlap tests).
#include <benchmark/benchmark.h>

#include <cmath>

#include "runtime/display/graphics.h"
#include "runtime/display/shape.h"

namespace lectern::rt {
namespace {

Point wobble(int i) {
  return {i * 0.5, 40 * std::sin(i * 0.05)};
}

void BM_GraphicsAppendSegments(benchmark::State& state) {
  const int segments = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Graphics g;
    g.lineStyle(5, 0xFF0000, 1, LineCaps::Round, LineJoints::Round);
    g.moveTo(0, 0);
    for (int i = 1; i <= segments; ++i) {
      Point p = wobble(i);
      g.lineTo(p.x, p.y);
    }
    benchmark::DoNotOptimize(g.bounds());
  }
  state.SetItemsProcessed(state.iterations() * segments);
}
BENCHMARK(BM_GraphicsAppendSegments)->Arg(1000)->Arg(10000);

// The pen's pattern on a shape: append one segment, then read the shape's size.
void BM_ShapeAppendAndMeasure(benchmark::State& state) {
  const int segments = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto shape = make<Shape>();
    Graphics& g = shape->graphics();
    g.lineStyle(5, 0xFF0000);
    g.moveTo(0, 0);
    double total = 0;
    for (int i = 1; i <= segments; ++i) {
      Point p = wobble(i);
      g.lineTo(p.x, p.y);
      total += shape->width();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * segments);
}
BENCHMARK(BM_ShapeAppendAndMeasure)->Arg(1000)->Arg(10000);

// A hit test walks the whole stroke; this is the cost of a miss inside its box.
void BM_GraphicsHitLongStroke(benchmark::State& state) {
  Graphics g;
  g.lineStyle(5, 0xFF0000);
  for (int i = 1; i <= 10000; ++i) {
    Point p = wobble(i);
    g.lineTo(p.x, p.y);
  }
  for (auto _ : state) benchmark::DoNotOptimize(g.hitTest({2500, 38}));
}
BENCHMARK(BM_GraphicsHitLongStroke);

}  // namespace
}  // namespace lectern::rt
