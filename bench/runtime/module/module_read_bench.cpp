#include <benchmark/benchmark.h>

#include "runtime/module/module_reader.h"
#include "typical_page.h"

namespace lectern::rt::module {
namespace {

// Bytes to a checked description with its media: the part of a load that reads the file.
void BM_ReadTypicalPage(benchmark::State& state) {
  const Bytes bytes = bench::typicalPage();
  if (bytes.empty()) state.SkipWithError("the typical page did not pack");
  for (auto _ : state) {
    std::string error;
    auto m = readModule(bytes, error);
    benchmark::DoNotOptimize(m);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadTypicalPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lectern::rt::module
