#pragma once
// Benchmarks that stand against a reference method report it from the same run: the reference's
// time per iteration and how many times faster the measured method is, as counters beside
// Google Benchmark's own figures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace lectern::bench {

// Seconds of wall time per call of `work`, over `runs` calls.
template <class Work>
double secondsPerRun(int runs, Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) work();
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / runs;
}

// The benchmark's loop, timed as well, so that the ratio uses the same clock as the reference.
template <class Work>
double timedLoop(benchmark::State& state, Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) work();
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  return state.iterations() > 0 ? spent.count() / static_cast<double>(state.iterations()) : 0;
}

// Adds "<name>_us" (the reference per iteration) and "x_<name>" (reference / measured).
inline void reportAgainst(benchmark::State& state, const std::string& name, double referenceSeconds,
                          double measuredSeconds) {
  state.counters[name + "_us"] = referenceSeconds * 1e6;
  if (measuredSeconds > 0) state.counters["x_" + name] = referenceSeconds / measuredSeconds;
}

}  // namespace lectern::bench
