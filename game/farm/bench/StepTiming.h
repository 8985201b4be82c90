#pragma once

// Timing simulation steps one at a time: each step's time by the steady
// clock, and the median and the slowest as a share of the 16.67 ms a step
// may take.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

constexpr double kStepNanoseconds = 16.666666e6;

inline void ReportShares(benchmark::State& state, std::vector<double>& stepNanoseconds) {
  if (stepNanoseconds.empty()) return;
  std::sort(stepNanoseconds.begin(), stepNanoseconds.end());
  state.counters["median_%"] = 100.0 * stepNanoseconds[stepNanoseconds.size() / 2] / kStepNanoseconds;
  state.counters["worst_%"] = 100.0 * stepNanoseconds.back() / kStepNanoseconds;
}

// Times one step by the steady clock, as the benchmark's own time too.
template <class Step>
inline void TimeStep(benchmark::State& state, std::vector<double>& times, Step&& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  const double took = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  times.push_back(took);
  state.SetIterationTime(took * 1e-9);
}
