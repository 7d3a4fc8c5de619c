// The figures of one whole-run benchmark case: medians over its iterations, each ratio paired
// with the floor of its own iteration, so that one disturbed iteration on a busy machine does
// not move them.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vorkel::bench {

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

struct RunMedians {
  std::vector<double> micros, floors, ratios;

  /// One iteration: microseconds per item of the run and of its floor.
  void Add(double perItem, double floor) {
    micros.push_back(perItem);
    floors.push_back(floor);
    ratios.push_back(perItem / floor);
  }
  double Micros() const { return Median(micros); }
  double FloorMicros() const { return Median(floors); }
  double Ratio() const { return Median(ratios); }

  /// The medians on the benchmark's line: "us_per_" + item, "floor_us", "ratio".
  void Show(benchmark::State& state, const std::string& item) const {
    state.counters["us_per_" + item] = Micros();
    state.counters["floor_us"] = FloorMicros();
    state.counters["ratio"] = Ratio();
  }
};

}  // namespace vorkel::bench
