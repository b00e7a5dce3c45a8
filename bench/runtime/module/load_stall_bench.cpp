// How long the loop stops answering while a costly module loads: each hostile module file
// (tests/support/hostile_modules.h) and two 8192 x 4096 PNGs at the limits, handed to a loader
// on the real clock, with the loop turning until the load ends; then its first frame drawn.
// Reported: the longest single task of the loop during the load (goal: at most 250 ms) and the
// first frame. Either may take what it takes on the worker thread: that is not counted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "runtime/backend/headless.h"
#include "runtime/core/log.h"
#include "runtime/core/loop.h"
#include "runtime/display/event.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/module/loader.h"
#include "runtime/render/stage_renderer.h"
#include "support/hostile_modules.h"

namespace lectern::rt::module {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Bytes widePng() {
  SurfacePtr s = makeImageSurface(8192, 4096);
  Bytes out;
  cairo_surface_write_to_png_stream(
      s.get(),
      [](void* closure, const unsigned char* data, unsigned int length) {
        auto* b = static_cast<Bytes*>(closure);
        b->insert(b->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &out);
  return out;
}

std::vector<test::HostileModule> costlyModules() {
  auto cases = test::hostileModules(LECTERN_APP_DIR);
  cases.push_back({"two 8192 x 4096 PNGs",
                   [] {
                     const Bytes png = widePng();
                     return test::hostile::page("", {{"art/a.png", png}, {"art/b.png", png}});
                   },
                   ""});
  return cases;
}

void BM_LongestLoopStallWhileAModuleLoads(benchmark::State& state) {
  static const std::vector<test::HostileModule> cases = costlyModules();
  const test::HostileModule& c = cases.at(static_cast<std::size_t>(state.range(0)));
  state.SetLabel(c.what);
  const Bytes bytes = c.file();
  LogCapture quiet;
  HeadlessBackend backend;  // its stage draws the page; its virtual loop is not the one timed
  Loop loop(Loop::ClockKind::Real);
  StageRenderer renderer;
  SurfacePtr target = makeImageSurface(800, 600);
  double longest = 0, firstFrame = 0;
  for (auto _ : state) {
    auto loader = make<Loader>();
    backend.stage().addChild(loader);
    bool ended = false;
    loader->on(Event::kComplete, [&](Event&) { ended = true; });
    loader->on(Loader::kLoadError, [&](Event&) { ended = true; });
    loader->loadBytes(bytes);
    while (!ended) {
      const auto start = Clock::now();
      loop.runDue();
      longest = std::max(longest, msSince(start));
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const auto start = Clock::now();
    renderer.render(backend.stage(), target.get(), Matrix{});
    firstFrame = std::max(firstFrame, msSince(start));
    backend.stage().removeChild(loader);
    loader->unloadAndStop();
    quiet.clear();
  }
  state.counters["longest_stall_ms"] = longest;
  state.counters["first_frame_ms"] = firstFrame;
}
BENCHMARK(BM_LongestLoopStallWhileAModuleLoads)
    ->DenseRange(0, 13)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace lectern::rt::module
