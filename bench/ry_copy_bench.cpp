// Shared versus deep copies of a double array: a shared copy is a new header
// over the same data body and must cost the same at every size; a deep copy
// grows with the data and is measured against memcpy of the same bytes into
// a buffer whose pages are already touched, the floor of any copy.
#include "ry/ry.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "ratio_reporter.h"

namespace {

ryArray* filled(size_t n) {
  ryArray* a = ryCreateDoubleMatrix(n, 1, ryREAL);
  double* p = ryGetPr(a);
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<double>(i);
  return a;
}

void BM_SharedCopy(benchmark::State& state) {
  ryArray* a = filled(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    ryArray* copy = ryCreateSharedDataCopy(a);
    benchmark::DoNotOptimize(copy);
    ryDestroyArray(copy);
  }
  ryDestroyArray(a);
}

void BM_DeepCopy(benchmark::State& state) {
  ryArray* a = filled(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    ryArray* copy = ryDuplicateArray(a);
    benchmark::DoNotOptimize(copy);
    ryDestroyArray(copy);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<int64_t>(sizeof(double)));
  ryDestroyArray(a);
}

void BM_MemcpyTouched(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  ryArray* a = filled(n);
  std::vector<double> to(n, 1.0);
  for (auto _ : state) {
    std::memcpy(to.data(), ryGetPr(a), n * sizeof(double));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<int64_t>(sizeof(double)));
  ryDestroyArray(a);
}

}  // namespace

BENCHMARK(BM_SharedCopy)->RangeMultiplier(10)->Range(1000, 10000000);
BENCHMARK(BM_DeepCopy)->RangeMultiplier(10)->Range(1000, 10000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyTouched)->RangeMultiplier(10)->Range(1000, 10000000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  return runWithRatios(argc, argv,
                       {{"BM_DeepCopy/1000000", "BM_MemcpyTouched/1000000"},
                        {"BM_DeepCopy/10000000", "BM_MemcpyTouched/10000000"},
                        {"BM_SharedCopy/10000000", "BM_SharedCopy/1000"}});
}
