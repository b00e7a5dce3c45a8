// How long the loop stops answering while a costly module loads: each hostile module file
// (tests/support/hostile_modules.h) and modules at the limits (text, path commands, SVG
// elements, two 8192 x 4096 PNGs), handed to a loader on the real clock, with the loop turning
// until the load ends; then its first frame drawn. Reported: the longest single task of the loop
// during the load (goal: at most 250 ms) and the first frame (the same goal). The time the
// worker thread takes to read and decode is not the loop's, and not counted.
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
  using test::hostile::kSvgHead;
  using test::hostile::page;
  using test::hostile::repeated;
  auto cases = test::hostileModules(LECTERN_APP_DIR);
  // At the limits themselves: these load.
  const auto line = [](int) { return std::string(63, 'x') + "\n"; };
  cases.push_back({"a text field of 256 KB",
                   [line] {
                     return page("<text width='700' height='500' multiline='true'>" +
                                 repeated(4096, line) + "</text>");
                   },
                   ""});
  const auto lineTo = [](int i) {
    return " L" + std::to_string(i % 800) + " " + std::to_string(i % 600);
  };
  cases.push_back(
      {"a shape of 200,000 path commands",
       [lineTo] { return page("<shape fill='#000' d='M0 0" + repeated(199999, lineTo) + "'/>"); },
       ""});
  const auto rect = [](int i) {
    return "<rect x='" + std::to_string(i % 80) + "' width='1' height='1'/>";
  };
  cases.push_back(
      {"an SVG of 19,999 rectangles",
       [rect] {
         return page("", {{"art/p.svg",
                           test::hostile::textBytes(kSvgHead + repeated(19998, rect) + "</svg>")}});
       },
       ""});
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
    ->DenseRange(0, 16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace lectern::rt::module
