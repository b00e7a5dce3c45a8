#include <benchmark/benchmark.h>

#include "runtime/core/loop.h"
#include "runtime/display/event.h"
#include "runtime/module/loader.h"
#include "typical_page.h"

namespace lectern::rt::module {
namespace {

// A page change's load: bytes handed to a loader until its completion event (read, media
// decoded, timelines built, root and frame-1 children made). Target: well under 10 ms.
void BM_LoadTypicalPageUntilComplete(benchmark::State& state) {
  const Bytes bytes = bench::typicalPage();
  if (bytes.empty()) state.SkipWithError("the typical page did not pack");
  Loop loop;
  for (auto _ : state) {
    auto loader = make<Loader>();
    bool done = false;
    loader->on(Event::kComplete, [&](Event&) { done = true; });
    loader->loadBytes(bytes);
    loop.runDue();
    if (!done) state.SkipWithError("the load did not complete");
    benchmark::DoNotOptimize(loader->content());
  }
}
BENCHMARK(BM_LoadTypicalPageUntilComplete)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lectern::rt::module
