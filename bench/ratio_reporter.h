// A console reporter that, after the usual table, prints each named pair of
// benchmarks side by side: the min/median/max real time of both over the
// repetitions, the ratio of their medians, and the min/median/max of the
// ratio taken repetition by repetition.  Run with --benchmark_repetitions=3
// (or more) for the spread.
#ifndef ZANQOB_BENCH_RATIO_REPORTER_H
#define ZANQOB_BENCH_RATIO_REPORTER_H

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Pair {
    std::string measured;  // benchmark run names as the table shows them
    std::string anchor;
  };

  explicit RatioReporter(std::vector<Pair> pairs) : pairs_(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      seconds_[run.benchmark_name()].push_back(run.real_accumulated_time /
                                               static_cast<double>(run.iterations));
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Pair& pair : pairs_) {
      const std::vector<double>& a = seconds_[pair.measured];
      const std::vector<double>& b = seconds_[pair.anchor];
      if (a.empty() || b.empty()) continue;
      std::vector<double> ratios;
      for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) ratios.push_back(a[i] / b[i]);
      const Spread x = spread(a), y = spread(b), r = spread(ratios);
      std::printf("%s / %s: %.4g/%.4g/%.4g us against %.4g/%.4g/%.4g us (min/median/max of %zu);"
                  " ratio of medians %.3f, per repetition %.3f/%.3f/%.3f\n",
                  pair.measured.c_str(), pair.anchor.c_str(), x.min * 1e6, x.median * 1e6,
                  x.max * 1e6, y.min * 1e6, y.median * 1e6, y.max * 1e6, ratios.size(),
                  x.median / y.median, r.min, r.median, r.max);
    }
  }

 private:
  struct Spread {
    double min, median, max;
  };

  static Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {v.front(), median, v.back()};
  }

  std::vector<Pair> pairs_;
  std::map<std::string, std::vector<double>> seconds_;
};

// The main of a benchmark program that reports the given pairs.
inline int runWithRatios(int argc, char** argv, std::vector<RatioReporter::Pair> pairs) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(std::move(pairs));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

#endif
