// Typed transfers of an array handle against their anchors in the same run:
// 10^8 doubles read and written against memcpy and a plain loop; 10^8
// doubles read and written as int32 against a plain loop with the
// conversion's rules; shared copies (constant) against deep copies (linear)
// from 10^3 to 10^8 elements; a scalar handle made and released against
// new/delete of a double.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "plain_round.h"
#include "zanqob/array_creation.h"
#include "zanqob/array_ref.h"

namespace {

constexpr size_t kCount = 100000000;

// One 1 x 10^8 double handle, values spread over the int32 rules' range
// (whole, halves, beyond the range, a few NaNs).
array_ref* source() {
  static array_ref* h = [] {
    array_ref* a = nullptr;
    zanGetMatrix(&a, 1, kCount, 6, 0);
    std::vector<double> v(kCount);
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> u(-3e9, 3e9);
    for (size_t i = 0; i < kCount; ++i) v[i] = (i % 1000 == 999) ? NAN : (i % 3 ? u(rng) : u(rng) / 1e7);
    array_ref_set_numeric_ryDouble(a, v.data(), kCount);
    return a;
  }();
  return h;
}

// The handle's data, read once so the anchors work on the same bytes.
const std::vector<double>& values() {
  static const std::vector<double> v = [] {
    std::vector<double> d(kCount);
    array_ref_get_numeric_ryDouble(source(), d.data(), kCount);
    return d;
  }();
  return v;
}

std::vector<double>& doubleBuffer() {
  static std::vector<double> b(kCount);
  return b;
}

std::vector<int32_t>& intBuffer() {
  static std::vector<int32_t> b(kCount, 1);
  return b;
}

void items(benchmark::State& state, size_t n) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}

void BM_GetDouble(benchmark::State& state) {
  source();
  double* out = doubleBuffer().data();
  for (auto _ : state) {
    benchmark::DoNotOptimize(array_ref_get_numeric_ryDouble(source(), out, kCount));
    benchmark::ClobberMemory();
  }
  items(state, kCount);
}

void BM_SetDouble(benchmark::State& state) {
  const double* in = values().data();
  for (auto _ : state) {
    benchmark::DoNotOptimize(array_ref_set_numeric_ryDouble(source(), in, kCount));
    benchmark::ClobberMemory();
  }
  items(state, kCount);
}

void BM_Double_Memcpy(benchmark::State& state) {
  const double* in = values().data();
  double* out = doubleBuffer().data();
  for (auto _ : state) {
    std::memcpy(out, in, kCount * sizeof(double));
    benchmark::ClobberMemory();
  }
  items(state, kCount);
}

void BM_Double_PlainLoop(benchmark::State& state) {
  const double* in = values().data();
  double* out = doubleBuffer().data();
  for (auto _ : state) {
    for (size_t i = 0; i < kCount; ++i) out[i] = in[i];
    benchmark::ClobberMemory();
  }
  items(state, kCount);
}

void BM_GetInt32(benchmark::State& state) {
  source();
  int32_t* out = intBuffer().data();
  for (auto _ : state) {
    benchmark::DoNotOptimize(array_ref_get_numeric_ryInt32(source(), out, kCount));
    benchmark::ClobberMemory();
  }
  items(state, kCount);
}

void BM_GetInt32_PlainLoop(benchmark::State& state) {
  const double* in = values().data();
  int32_t* out = intBuffer().data();
  for (auto _ : state) {
    for (size_t i = 0; i < kCount; ++i) out[i] = plainRound<int32_t>(in[i]);
    benchmark::ClobberMemory();
  }
  items(state, kCount);
}

void BM_SetInt32(benchmark::State& state) {
  source();
  const int32_t* in = intBuffer().data();
  for (auto _ : state) {
    benchmark::DoNotOptimize(array_ref_set_numeric_ryInt32(source(), in, kCount));
    benchmark::ClobberMemory();
  }
  items(state, kCount);
}

void BM_SetInt32_PlainLoop(benchmark::State& state) {
  const int32_t* in = intBuffer().data();
  double* out = doubleBuffer().data();
  for (auto _ : state) {
    for (size_t i = 0; i < kCount; ++i) out[i] = static_cast<double>(in[i]);
    benchmark::ClobberMemory();
  }
  items(state, kCount);
}

array_ref* ofSize(size_t n) {
  array_ref* a = nullptr;
  zanGetMatrix(&a, 1, n, 6, 0);
  return a;
}

void BM_SharedCopy(benchmark::State& state) {
  array_ref* a = ofSize(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    array_ref* c = array_ref_shared_copy(a);
    ref_count_obj_release(c);
  }
  ref_count_obj_release(a);
}

void BM_SharedCopy_DeepCopy(benchmark::State& state) {
  array_ref* a = ofSize(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    array_ref* c = array_ref_deep_copy(a);
    ref_count_obj_release(c);
  }
  ref_count_obj_release(a);
}

void BM_ScalarDouble(benchmark::State& state) {
  for (auto _ : state) {
    array_ref* s = nullptr;
    zanGetScalarDouble(&s, 1.5, 0, 0);
    benchmark::DoNotOptimize(s);
    ref_count_obj_release(s);
  }
}

void BM_ScalarDouble_NewDelete(benchmark::State& state) {
  for (auto _ : state) {
    double* d = new double(1.5);
    benchmark::DoNotOptimize(d);
    delete d;
  }
}

}  // namespace

BENCHMARK(BM_GetDouble)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetDouble)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Double_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Double_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetInt32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetInt32_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetInt32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetInt32_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SharedCopy)->RangeMultiplier(100)->Range(1000, 100000000);
BENCHMARK(BM_SharedCopy_DeepCopy)->RangeMultiplier(100)->Range(1000, 10000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScalarDouble);
BENCHMARK(BM_ScalarDouble_NewDelete);

BENCHMARK_MAIN();
