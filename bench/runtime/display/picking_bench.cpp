// Picking the object under the pointer in a page of 1,000 pen strokes, as a drawing board holds
// after a while: every pointer move asks which object takes the pointer.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "runtime/core/loop.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/display/stage.h"

namespace lectern::rt {
namespace {

struct StrokePage {
  Loop loop;
  std::shared_ptr<Stage> stage = Stage::create(800, 600, 24);
  std::vector<Point> probes;

  explicit StrokePage(int strokes, int segments) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> x(0, 800), y(0, 600), step(-15, 15);
    auto page = stage->addChild(make<Container>());
    for (int i = 0; i < strokes; ++i) {
      auto holder = page->addChild(make<Container>());  // each stroke is a clip, like "dmc"
      auto shape = holder->addChild(make<Shape>());
      Graphics& g = shape->graphics();
      g.lineStyle(4, 0x3366cc);
      Point p{x(rng), y(rng)};
      g.moveTo(p.x, p.y);
      for (int s = 0; s < segments; ++s) {
        p = {p.x + step(rng), p.y + step(rng)};
        g.lineTo(p.x, p.y);
      }
    }
    for (int i = 0; i < 64; ++i) probes.push_back({x(rng), y(rng)});
  }
};

void BM_PickUnderPointer(benchmark::State& state) {
  StrokePage page(1000, static_cast<int>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(page.stage->objectAt(page.probes[i++ % page.probes.size()]));
  }
}
BENCHMARK(BM_PickUnderPointer)->Arg(8)->Arg(32);

// The whole pointer move: drag follow, picking, over/out and the move event up the tree.
void BM_PointerMove(benchmark::State& state) {
  StrokePage page(1000, 16);
  std::size_t i = 0;
  for (auto _ : state) page.stage->pointerMove(page.probes[i++ % page.probes.size()]);
}
BENCHMARK(BM_PointerMove);

}  // namespace
}  // namespace lectern::rt
