// Serialising and reading back arrays.  The anchor is the least any form
// must do with a large array: a memcpy of its data into a fresh buffer; the
// serialised form of 10^7 doubles should reach half its throughput either
// way.  A cell of 10^5 small arrays shows the cost per element of the record
// structure.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "ry/ry.h"

namespace {

constexpr size_t kLarge = 10000000;
constexpr size_t kCellElements = 100000;

ryArray* filled(size_t n) {
  ryArray* a = ryCreateDoubleMatrix(n, 1, ryREAL);
  double* p = ryGetPr(a);
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<double>(i) * 0.5 - 3;
  return a;
}

ryArray* cellOfSmall(size_t n) {
  ryArray* c = ryCreateCellMatrix_730(1, n);
  for (size_t i = 0; i < n; ++i) {
    ryArray* e = ryCreateDoubleMatrix(1, 3, ryREAL);
    ryGetPr(e)[1] = static_cast<double>(i);
    rySetCell_730(c, i, e);
  }
  return c;
}

void BM_MemcpyIntoFreshBuffer(benchmark::State& state) {
  ryArray* a = filled(kLarge);
  const size_t bytes = kLarge * sizeof(double);
  for (auto _ : state) {
    void* fresh = std::malloc(bytes);
    std::memcpy(fresh, ryGetPr(a), bytes);
    benchmark::DoNotOptimize(fresh);
    std::free(fresh);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
  ryDestroyArray(a);
}

// Serialises `a` in every iteration; gives `a` back at the end.
void serializeEach(benchmark::State& state, ryArray* a) {
  for (auto _ : state) {
    ryArray* s = rySerialize(a);
    benchmark::DoNotOptimize(s);
    ryDestroyArray(s);
  }
  ryDestroyArray(a);
}

// Reads the form of `a` back in every iteration; gives `a` back at the end.
void deserializeEach(benchmark::State& state, ryArray* a) {
  ryArray* s = rySerialize(a);
  for (auto _ : state) {
    ryArray* back = ryDeserialize(ryGetData(s), ryGetN(s));
    benchmark::DoNotOptimize(back);
    ryDestroyArray(back);
  }
  ryDestroyArray(s);
  ryDestroyArray(a);
}

void BM_Serialize(benchmark::State& state) {
  serializeEach(state, filled(kLarge));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLarge * sizeof(double)));
}

void BM_Deserialize(benchmark::State& state) {
  deserializeEach(state, filled(kLarge));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kLarge * sizeof(double)));
}

void BM_SerializeCellOfSmallArrays(benchmark::State& state) {
  serializeEach(state, cellOfSmall(kCellElements));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kCellElements));
}

void BM_DeserializeCellOfSmallArrays(benchmark::State& state) {
  deserializeEach(state, cellOfSmall(kCellElements));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kCellElements));
}

}  // namespace

BENCHMARK(BM_MemcpyIntoFreshBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Serialize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Deserialize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerializeCellOfSmallArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeserializeCellOfSmallArrays)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
