// Single elements and whole arrays across the handle boundary, each against
// its anchor in the same run:
// - one element of a 1000 x 1000 double array read through an element view
//   (get_int with two subscripts, a one-element get_numeric_ryDouble,
//   release), and the same with the subscripts gathered by getV_int,
//   against a plain indexed read of the same element;
// - the stored elements of a 10^6 x 10^6 sparse array holding 10^5 read
//   through element views the same way, against the sparse element lookup
//   that makes a 1 x 1 array of each (sparseGetElement);
// - a native array moved into a handle and back (zanryArray2ArrayHandle,
//   zanArrayHandle2ryArray) for 10^3 to 10^8 elements, against a shared-data
//   copy made and destroyed: both must cost the same at every size.
// Each run reports its cost per element ("s/element").
#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ratio_reporter.h"
#include "ry/ry.h"
#include "sparse/sparse_element.h"
#include "zanqob/array_creation.h"
#include "zanqob/array_ref.h"
#include "zanqob/last_error.h"
#include "zanqob/native_array_exchange.h"

namespace {

constexpr size_t kSide = 1000;

void perElement(benchmark::State& state, double elementsPerIteration) {
  state.counters["s/element"] = benchmark::Counter(
      elementsPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A kSide x kSide double handle holding 0, 1, 2 ... in storage order.
array_ref* square() {
  static array_ref* h = [] {
    array_ref* a = nullptr;
    zanGetMatrix(&a, kSide, kSide, 6, 0);
    std::vector<double> v(kSide * kSide);
    for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<double>(i);
    array_ref_set_numeric_ryDouble(a, v.data(), v.size());
    return a;
  }();
  return h;
}

// Walks the subscripts of every element, row fastest, 1-based.
struct Walk {
  size_t row = 1, column = 1;
  void next() {
    if (++row > kSide) {
      row = 1;
      if (++column > kSide) column = 1;
    }
  }
};

double readElement(array_ref* element) {
  double v = 0;
  array_ref_get_numeric_ryDouble(element, &v, 1);
  ref_count_obj_release(element);
  return v;
}

array_ref* elementV(array_ref* h, size_t count, ...) {
  va_list args;
  va_start(args, count);
  array_ref* element = array_ref_getV_int(h, count, args);
  va_end(args);
  return element;
}

void BM_ElementRoundTrip(benchmark::State& state) {
  array_ref* h = square();
  Walk w;
  for (auto _ : state) {
    const size_t subscripts[2] = {w.row, w.column};
    benchmark::DoNotOptimize(readElement(array_ref_get_int(h, 2, subscripts)));
    w.next();
  }
  perElement(state, 1);
}

void BM_ElementRoundTripV(benchmark::State& state) {
  array_ref* h = square();
  Walk w;
  for (auto _ : state) {
    benchmark::DoNotOptimize(readElement(elementV(h, 2, w.row, w.column)));
    w.next();
  }
  perElement(state, 1);
}

void BM_PlainIndexedRead(benchmark::State& state) {
  std::vector<double> v(kSide * kSide);
  array_ref_get_numeric_ryDouble(square(), v.data(), v.size());
  const double* data = v.data();
  Walk w;
  for (auto _ : state) {
    benchmark::DoNotOptimize(data[(w.column - 1) * kSide + (w.row - 1)]);
    benchmark::ClobberMemory();
    w.next();
  }
  perElement(state, 1);
}

// A 10^6 x 10^6 sparse double array storing kStored elements, one in every
// tenth column, at rows spread over the whole height; its values are 1, 2 ...
constexpr size_t kSparseSide = 1000000, kStored = 100000;

ryArray* sparseNative() {
  static ryArray* a = [] {
    ryArray* s = ryCreateSparse_730(kSparseSide, kSparseSide, kStored, ryREAL);
    size_t* jc = ryGetJc_730(s);
    size_t* ir = ryGetIr_730(s);
    double* pr = ryGetPr(s);
    for (size_t c = 0, k = 0; c < kSparseSide; ++c) {
      jc[c] = k;
      if (c % 10 == 0 && k < kStored) {
        ir[k] = (k * 7919) % kSparseSide;
        pr[k] = static_cast<double>(k + 1);
        ++k;
      }
    }
    jc[kSparseSide] = kStored;
    return s;
  }();
  return a;
}

// The 1-based (row, column) of stored element k.
void storedAt(size_t k, size_t subscripts[2]) {
  subscripts[0] = (k * 7919) % kSparseSide + 1;
  subscripts[1] = k * 10 + 1;
}

array_ref* sparseHandle() {
  static array_ref* h = [] {
    array_ref* made = nullptr;
    zanryArray2ArrayHandle(&made, ryDuplicateArray(sparseNative()));
    return made;
  }();
  return h;
}

void BM_SparseElementViews(benchmark::State& state) {
  array_ref* h = sparseHandle();
  size_t k = 0;
  for (auto _ : state) {
    size_t subscripts[2];
    storedAt(k, subscripts);
    array_ref* element = array_ref_get_int(h, 2, subscripts);
    if (!element) {
      state.SkipWithError("no element view");
      break;
    }
    benchmark::DoNotOptimize(readElement(element));
    if (++k == kStored) k = 0;
  }
  perElement(state, 1);
}

void BM_SparseGetElement(benchmark::State& state) {
  const ryArray* a = sparseNative();
  size_t k = 0;
  for (auto _ : state) {
    size_t subscripts[2];
    storedAt(k, subscripts);
    ryArray* element = sparseGetElement(a, 2, subscripts, true);
    benchmark::DoNotOptimize(*ryGetPr(element));
    ryDestroyArray(element);
    if (++k == kStored) k = 0;
  }
  perElement(state, 1);
}

// One native double array of each size, kept across the runs of a size; the
// round trip hands back a new header over the same data, kept in its place.
ryArray*& nativeOfSize(size_t n) {
  static std::map<size_t, ryArray*> arrays;
  ryArray*& a = arrays[n];
  if (!a) {
    a = ryCreateDoubleMatrix(1, n, ryREAL);
    double* p = ryGetPr(a);
    for (size_t i = 0; i < n; ++i) p[i] = static_cast<double>(i);
  }
  return a;
}

void BM_ExchangeRoundTrip(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  ryArray*& a = nativeOfSize(n);
  for (auto _ : state) {
    array_ref* h = nullptr;
    ryArray* back = nullptr;
    if (zanryArray2ArrayHandle(&h, a) != 0 || zanArrayHandle2ryArray(&back, h) != 0) {
      error_info* e = nullptr;
      zancppGetLastError(&e);
      state.SkipWithError(e ? error_info_get_message(e) : "the round trip failed");
      break;
    }
    // No DoNotOptimize on `a`: GCC may then drop this store into the map.
    a = back;
  }
  perElement(state, static_cast<double>(n));
}

void BM_SharedDataCopy(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  ryArray* a = nativeOfSize(n);
  for (auto _ : state) {
    ryArray* copy = ryCreateSharedDataCopy(a);
    benchmark::DoNotOptimize(copy);
    ryDestroyArray(copy);
  }
  perElement(state, static_cast<double>(n));
}

}  // namespace

BENCHMARK(BM_ElementRoundTrip);
BENCHMARK(BM_ElementRoundTripV);
BENCHMARK(BM_PlainIndexedRead);
BENCHMARK(BM_SparseElementViews);
BENCHMARK(BM_SparseGetElement);
BENCHMARK(BM_ExchangeRoundTrip)->RangeMultiplier(10)->Range(1000, 100000000);
BENCHMARK(BM_SharedDataCopy)->RangeMultiplier(10)->Range(1000, 100000000);

int main(int argc, char** argv) {
  std::vector<RatioReporter::Pair> pairs = {{"BM_ElementRoundTrip", "BM_PlainIndexedRead"},
                                            {"BM_ElementRoundTripV", "BM_PlainIndexedRead"},
                                            {"BM_ElementRoundTripV", "BM_ElementRoundTrip"},
                                            {"BM_SparseElementViews", "BM_SparseGetElement"}};
  for (const char* n : {"1000", "10000", "100000", "1000000", "10000000", "100000000"})
    pairs.push_back({std::string("BM_ExchangeRoundTrip/") + n, std::string("BM_SharedDataCopy/") + n});
  pairs.push_back({"BM_ExchangeRoundTrip/100000000", "BM_ExchangeRoundTrip/1000"});
  return runWithRatios(argc, argv, std::move(pairs));
}
