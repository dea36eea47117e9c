// Element conversion of 10^8 elements against a plain loop with the same
// rules written here, for four common pairs.  The library's loop must keep
// up with the plain one (ratio of the two times per pair).
#include "ry/ry.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr size_t kCount = 100000000;

// Doubles spread over every rule's range: whole, halves, beyond the int32
// and uint8 ranges, a few NaNs.
const std::vector<double>& doubles() {
  static const std::vector<double> v = [] {
    std::vector<double> d(kCount);
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> u(-3e9, 3e9);
    for (size_t i = 0; i < kCount; ++i) d[i] = (i % 1000 == 999) ? NAN : (i % 3 ? u(rng) : u(rng) / 1e7);
    return d;
  }();
  return v;
}

const std::vector<int32_t>& ints() {
  static const std::vector<int32_t> v = [] {
    std::vector<int32_t> d(kCount);
    std::mt19937 rng(8);
    for (auto& x : d) x = static_cast<int32_t>(rng());
    return d;
  }();
  return v;
}

// One output buffer, large enough for any target, reused by every run.
void* output() {
  static std::vector<double> out(kCount);
  return out.data();
}

template <class T>
T plainRound(double x) {
  constexpr double lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  if (std::isnan(x)) return 0;
  if (x <= lo) return std::numeric_limits<T>::min();
  if (x >= hi) return std::numeric_limits<T>::max();
  return static_cast<T>(std::round(x));
}

template <class T, class S, class F>
void plainLoop(benchmark::State& state, const std::vector<S>& in, F f) {
  T* out = static_cast<T*>(output());  // made (and touched) before timing
  for (auto _ : state) {
    for (size_t i = 0; i < kCount; ++i) out[i] = f(in[i]);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}

template <class S>
void library(benchmark::State& state, const std::vector<S>& in, ryClassID to, ryClassID from) {
  void* out = output();
  for (auto _ : state) {
    ryConvertBufferToType(out, to, in.data(), from, kCount);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCount));
}

void BM_DoubleToInt32(benchmark::State& s) { library(s, doubles(), ryINT32_CLASS, ryDOUBLE_CLASS); }
void BM_DoubleToInt32_PlainLoop(benchmark::State& s) {
  plainLoop<int32_t>(s, doubles(), [](double x) { return plainRound<int32_t>(x); });
}
void BM_DoubleToSingle(benchmark::State& s) { library(s, doubles(), rySINGLE_CLASS, ryDOUBLE_CLASS); }
void BM_DoubleToSingle_PlainLoop(benchmark::State& s) {
  plainLoop<float>(s, doubles(), [](double x) { return static_cast<float>(x); });
}
void BM_Int32ToDouble(benchmark::State& s) { library(s, ints(), ryDOUBLE_CLASS, ryINT32_CLASS); }
void BM_Int32ToDouble_PlainLoop(benchmark::State& s) {
  plainLoop<double>(s, ints(), [](int32_t x) { return static_cast<double>(x); });
}
void BM_DoubleToUint8(benchmark::State& s) { library(s, doubles(), ryUINT8_CLASS, ryDOUBLE_CLASS); }
void BM_DoubleToUint8_PlainLoop(benchmark::State& s) {
  plainLoop<uint8_t>(s, doubles(), [](double x) { return plainRound<uint8_t>(x); });
}

}  // namespace

BENCHMARK(BM_DoubleToInt32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoubleToInt32_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoubleToSingle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoubleToSingle_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Int32ToDouble)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Int32ToDouble_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoubleToUint8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoubleToUint8_PlainLoop)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
