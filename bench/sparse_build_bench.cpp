// Sparse construction from 10^7 random 1-based triplets (fixed seed)
// against CXSparse (compress, then sum duplicates) and Eigen's
// setFromTriplets, each anchor's input converted to its own form before
// timing.  Shapes: 10^6 x 10^6 with few duplicates, 10^3 x 10^3 with every
// cell about ten times, and the first given in column-major order.  The
// library's result is more finished than CXSparse's: rows sorted within
// each column and zeros dropped, where compress leaves a column's rows in
// input order.
//
// Then single-element writes in column order into an empty array, against
// Eigen's insert in the same order: the cost per element at 10^3, 10^4 and
// 10^5 elements.
//
// After the table each anchor is set beside the library's build of the same
// shape: a ratio above 1 is the anchor taking that much longer.  Run with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true so
// that a passing load falls on all arms alike.
#include <benchmark/benchmark.h>

#include <Eigen/SparseCore>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

extern "C" {
#include <suitesparse/cs.h>
}

#include "ratio_reporter.h"
#include "ry/ry.h"
#include "sparse/sparse_construction.h"
#include "sparse/sparse_element.h"

namespace {

constexpr std::size_t kEntries = 10000000;

struct Input {
  std::uint64_t m, n;
  std::vector<std::size_t> rows, columns;  // 1-based
  std::vector<double> values;
};

// 0: 10^6 x 10^6 random; 1: 10^3 x 10^3 random; 2: shape 0 in column order.
const Input& input(int shape) {
  static std::unique_ptr<Input> inputs[3];
  if (inputs[shape]) return *inputs[shape];
  auto in = std::make_unique<Input>();
  const std::uint64_t side = shape == 1 ? 1000 : 1000000;
  in->m = in->n = side;
  std::mt19937_64 rng(12345);
  std::vector<std::pair<std::uint64_t, std::uint64_t>> cells(kEntries);
  for (auto& c : cells) c = {rng() % side, rng() % side};  // (column, row)
  if (shape == 2) std::sort(cells.begin(), cells.end());
  std::uniform_real_distribution<double> value(0.5, 2.0);
  for (const auto& [c, r] : cells) {
    in->rows.push_back(r + 1);
    in->columns.push_back(c + 1);
    in->values.push_back(value(rng));
  }
  inputs[shape] = std::move(in);
  return *inputs[shape];
}

void setCounters(benchmark::State& state) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kEntries));
}

void BM_CreateSparse(benchmark::State& state) {
  const Input& in = input(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ryArray* a = createSparse(kEntries, in.rows.data(), kEntries, in.columns.data(), ryDOUBLE_CLASS, kEntries,
                              in.values.data(), nullptr, in.m, in.n, 0, ryREAL);
    benchmark::DoNotOptimize(a);
    ryDestroyArray(a);
  }
  setCounters(state);
}

void BM_CXSparseCompressDupl(benchmark::State& state) {
  const Input& in = input(static_cast<int>(state.range(0)));
  cs_dl* t = cs_dl_spalloc(static_cast<cs_long_t>(in.m), static_cast<cs_long_t>(in.n), kEntries, 1, 1);
  for (std::size_t k = 0; k < kEntries; ++k)
    cs_dl_entry(t, static_cast<cs_long_t>(in.rows[k] - 1), static_cast<cs_long_t>(in.columns[k] - 1), in.values[k]);
  for (auto _ : state) {
    cs_dl* a = cs_dl_compress(t);
    cs_dl_dupl(a);
    benchmark::DoNotOptimize(a);
    cs_dl_spfree(a);
  }
  cs_dl_spfree(t);
  setCounters(state);
}

void BM_EigenSetFromTriplets(benchmark::State& state) {
  const Input& in = input(static_cast<int>(state.range(0)));
  using Triplet = Eigen::Triplet<double, std::int64_t>;
  std::vector<Triplet> triplets;
  triplets.reserve(kEntries);
  for (std::size_t k = 0; k < kEntries; ++k)
    triplets.emplace_back(static_cast<std::int64_t>(in.rows[k] - 1), static_cast<std::int64_t>(in.columns[k] - 1),
                          in.values[k]);
  for (auto _ : state) {
    Eigen::SparseMatrix<double, Eigen::ColMajor, std::int64_t> a(static_cast<std::int64_t>(in.m),
                                                                 static_cast<std::int64_t>(in.n));
    a.setFromTriplets(triplets.begin(), triplets.end());
    benchmark::DoNotOptimize(a.valuePtr());
  }
  setCounters(state);
}

// Element writes: k elements in column order into a 10^6 x 100 array,
// k / 100 evenly spaced rows per column.
constexpr std::uint64_t kWriteRows = 1000000, kWriteColumns = 100;

std::uint64_t writeRow(std::uint64_t j, std::uint64_t perColumn) { return j * (kWriteRows / perColumn); }

void BM_SparseSetElement(benchmark::State& state) {
  const std::uint64_t k = static_cast<std::uint64_t>(state.range(0)), perColumn = k / kWriteColumns;
  ryArray* value = ryCreateDoubleScalar(1.5);
  for (auto _ : state) {
    ryArray* a = ryCreateSparse_730(kWriteRows, kWriteColumns, 0, ryREAL);
    for (std::uint64_t c = 0; c < kWriteColumns; ++c)
      for (std::uint64_t j = 0; j < perColumn; ++j) {
        const std::uint64_t s[] = {writeRow(j, perColumn) + 1, c + 1};
        sparseSetElement(value, a, 2, s, true);
      }
    benchmark::DoNotOptimize(a);
    ryDestroyArray(a);
  }
  ryDestroyArray(value);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * k));
}

void BM_EigenInsert(benchmark::State& state) {
  const std::uint64_t k = static_cast<std::uint64_t>(state.range(0)), perColumn = k / kWriteColumns;
  for (auto _ : state) {
    Eigen::SparseMatrix<double, Eigen::ColMajor, std::int64_t> a(kWriteRows, kWriteColumns);
    for (std::uint64_t c = 0; c < kWriteColumns; ++c)
      for (std::uint64_t j = 0; j < perColumn; ++j)
        a.insert(static_cast<std::int64_t>(writeRow(j, perColumn)), static_cast<std::int64_t>(c)) = 1.5;
    benchmark::DoNotOptimize(a.valuePtr());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * k));
}

}  // namespace

BENCHMARK(BM_CreateSparse)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CXSparseCompressDupl)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenSetFromTriplets)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SparseSetElement)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EigenInsert)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  std::vector<RatioReporter::Pair> pairs;
  for (const char* shape : {"/0", "/1", "/2"})
    for (const char* anchor : {"BM_CXSparseCompressDupl", "BM_EigenSetFromTriplets"})
      pairs.push_back({std::string(anchor) + shape, std::string("BM_CreateSparse") + shape});
  for (const char* k : {"/1000", "/10000", "/100000"})
    pairs.push_back({std::string("BM_EigenInsert") + k, std::string("BM_SparseSetElement") + k});
  return runWithRatios(argc, argv, std::move(pairs));
}
