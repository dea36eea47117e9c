// Writing triplets into a new native sparse array's compressed columns.
// The triplets come from `entries(f)`, which calls f on each non-zero
// triplet in input order, so one writer serves a sorted vector and the
// host's own lists read again.  Each cell's triplets merge in that order:
// their sum (real and imaginary parts apart), or for logicals a single byte
// as it is and 0 or 1 for more than one.  Nothing is tested: a sum of 0 is
// stored.
#ifndef ZANQOB_SPARSE_TRIPLET_FILL_H
#define ZANQOB_SPARSE_TRIPLET_FILL_H

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ry/ry.h"
#include "sparse/sparse_triplets.h"
#include "sparse/triplet_sort.h"

namespace zan::sparse {

// The value buffers of an array of each kind: a triplet's value written at
// position k, merged into position k, and read back.
template <class Triplet>
struct ValueStorage;

template <>
struct ValueStorage<RealTriplet> {
  explicit ValueStorage(ryArray* a) : pr(ryGetPr(a)) {}
  explicit ValueStorage(double* values) : pr(values) {}
  void put(std::uint64_t k, const RealTriplet& t) const { pr[k] = t.value; }
  void merge(std::uint64_t k, const RealTriplet& t) const { pr[k] += t.value; }
  void take(std::uint64_t k, RealTriplet& t) const { t.value = pr[k]; }
  void prefetch(std::uint64_t k) const { __builtin_prefetch(&pr[k], 1); }
  static void combine(RealTriplet& into, const RealTriplet& t) { into.value += t.value; }
  double* pr;
};

template <>
struct ValueStorage<ComplexTriplet> {
  explicit ValueStorage(ryArray* a) : pr(ryGetPr(a)), pi(ryGetPi(a)) {}
  ValueStorage(double* real, double* imag) : pr(real), pi(imag) {}
  void put(std::uint64_t k, const ComplexTriplet& t) const {
    pr[k] = t.real;
    pi[k] = t.imag;
  }
  void merge(std::uint64_t k, const ComplexTriplet& t) const {
    pr[k] += t.real;
    pi[k] += t.imag;
  }
  void take(std::uint64_t k, ComplexTriplet& t) const {
    t.real = pr[k];
    t.imag = pi[k];
  }
  void prefetch(std::uint64_t k) const {
    __builtin_prefetch(&pr[k], 1);
    __builtin_prefetch(&pi[k], 1);
  }
  static void combine(ComplexTriplet& into, const ComplexTriplet& t) {
    into.real += t.real;
    into.imag += t.imag;
  }
  double* pr;
  double* pi;
};

template <>
struct ValueStorage<LogicalTriplet> {
  explicit ValueStorage(ryArray* a) : values(ryGetLogicals(a)) {}
  explicit ValueStorage(ryLogical* bytes) : values(bytes) {}
  void put(std::uint64_t k, const LogicalTriplet& t) const { values[k] = t.value; }
  void merge(std::uint64_t k, const LogicalTriplet& t) const {
    values[k] = (values[k] == 0 && t.value == 0) ? 0 : 1;
  }
  void take(std::uint64_t k, LogicalTriplet& t) const { t.value = values[k]; }
  void prefetch(std::uint64_t k) const { __builtin_prefetch(&values[k], 1); }
  static void combine(LogicalTriplet& into, const LogicalTriplet& t) {
    into.value = (into.value == 0 && t.value == 0) ? 0 : 1;
  }
  ryLogical* values;
};

// Appends triplets of non-decreasing (column, row) to ir and the values,
// merging a cell's triplets as they come and writing each column start.
template <class Triplet>
class OrderedWriter {
 public:
  explicit OrderedWriter(ryArray* a)
      : values_(a), ir_(ryGetIr_730(a)), jc_(ryGetJc_730(a)), columns_(ryGetN(a)) {
    jc_[0] = 0;
  }
  // False, writing nothing, for a triplet before the last one.
  bool operator()(const Triplet& t) {
    if (k_ > 0 && t.column == column_) {
      if (t.row == row_) {
        values_.merge(k_ - 1, t);
        return true;
      }
      if (t.row < row_) return false;
    } else if (k_ > 0 && t.column < column_) {
      return false;
    }
    while (column_ < t.column) jc_[++column_] = k_;
    ir_[k_] = row_ = t.row;
    values_.put(k_++, t);
    return true;
  }
  // Writes the starts of the columns after the last triplet's.
  void finish() {
    while (column_ < columns_) jc_[++column_] = k_;
  }

 private:
  ValueStorage<Triplet> values_;
  std::uint64_t* ir_;
  std::uint64_t* jc_;
  std::uint64_t columns_;
  std::uint64_t k_ = 0, row_ = 0, column_ = 0;
};

// `entries(f)` stops at the first triplet for which f gives false, and
// then gives false itself: the triplets were not in order after all, and
// the array is left for an unordered fill.
template <class Triplet, class Entries>
bool fillOrdered(ryArray* array, Entries&& entries) {
  OrderedWriter<Triplet> writer(array);
  if (!entries([&writer](const Triplet& t) { return writer(t); })) return false;
  writer.finish();
  return true;
}

// A few triplets held back, so that the memory they will touch can be
// fetched for all of them at once; worth it from this many columns on.
inline constexpr std::uint64_t kBatchedColumns = std::uint64_t{1} << 16;

template <class Triplet>
struct Batch {
  static constexpr std::size_t kSize = 32;
  // True when full.
  bool add(const Triplet& t) {
    items[size++] = t;
    return size == kSize;
  }
  Triplet items[kSize];
  std::size_t size = 0;
};

// A long column whose rows lie below 2^16 and are not spread far beyond its
// length merges without a sort: each row's triplets accumulate in input
// order in a table indexed by row, which is then read in row order.  The
// table never exceeds 2^16 entries, whatever the row count.
template <class Triplet>
class DenseColumn {
 public:
  static constexpr std::uint64_t kRows = std::uint64_t{1} << 16;
  static bool fits(std::uint64_t largestRow, std::uint64_t len) { return largestRow < kRows && largestRow < 4 * len; }

  // Merges column c's entries [begin, end) into positions from w on; gives
  // the position after the last.
  std::uint64_t merge(std::uint64_t* ir, const ValueStorage<Triplet>& values, std::uint64_t begin,
                      std::uint64_t end, std::uint64_t largestRow, std::uint64_t c, std::uint64_t w) {
    if (sums_.empty()) {
      sums_.resize(kRows);
      seen_.assign(kRows, 0);
    }
    const std::uint64_t stamp = c + 1;  // marks the rows met in this column
    for (std::uint64_t i = begin; i < end; ++i) {
      Triplet t;
      values.take(i, t);
      const std::uint64_t r = ir[i];
      if (seen_[r] != stamp) {
        seen_[r] = stamp;
        sums_[r] = t;
      } else {
        ValueStorage<Triplet>::combine(sums_[r], t);
      }
    }
    for (std::uint64_t r = 0; r <= largestRow; ++r) {
      if (seen_[r] != stamp) continue;
      ir[w] = r;
      values.put(w++, sums_[r]);
    }
    return w;
  }

 private:
  ScratchVector<Triplet> sums_;
  std::vector<std::uint64_t> seen_;
};

// Triplets in any order, with the result of a stable sort and the ordered
// fill, linear in the triplets plus the column count: a counting pass by
// column and a stable scatter into the array's own ir and values, then each
// column merged back in place: sorted by row (insertion when short, radix
// when long) or, when its rows allow, through the dense table above.  Scratch holds two copies of the longest
// column, whatever the row count.  `entries(f)` runs the count, and
// `again(f)` the scatter over the same triplets: its indices have passed
// their checks by then.
template <class Triplet, class Entries, class Again>
void fillUnordered(ryArray* array, Entries&& entries, Again&& again) {
  const std::uint64_t n = ryGetN(array), m = ryGetM(array);
  std::uint64_t* jc = ryGetJc_730(array);
  std::uint64_t* ir = ryGetIr_730(array);
  const ValueStorage<Triplet> values(array);
  std::fill(jc, jc + n + 1, std::uint64_t{0});
  // Many columns put the counters out of cache: then batches let them load
  // in parallel.  Few columns stay in cache, where batches only cost.
  const bool batched = n >= kBatchedColumns;
  if (batched) {
    Batch<Triplet> batch;
    const auto count = [&] {
      for (std::size_t i = 0; i < batch.size; ++i) __builtin_prefetch(&jc[batch.items[i].column + 1], 1);
      for (std::size_t i = 0; i < batch.size; ++i) ++jc[batch.items[i].column + 1];
      batch.size = 0;
    };
    entries([&](const Triplet& t) {
      if (batch.add(t)) count();
    });
    count();
  } else {
    entries([jc](const Triplet& t) { ++jc[t.column + 1]; });
  }
  std::uint64_t longest = 0;
  for (std::uint64_t c = 0; c < n; ++c) {
    longest = std::max(longest, jc[c + 1]);
    jc[c + 1] += jc[c];
  }
  // Afterwards jc[c] is column c's end.  In batches, still in input order,
  // the counters and then the places they give are fetched before use.
  if (batched) {
    Batch<Triplet> batch;
    std::uint64_t place[Batch<Triplet>::kSize];
    const auto scatter = [&] {
      for (std::size_t i = 0; i < batch.size; ++i) __builtin_prefetch(&jc[batch.items[i].column], 1);
      for (std::size_t i = 0; i < batch.size; ++i) {
        place[i] = jc[batch.items[i].column]++;
        __builtin_prefetch(&ir[place[i]], 1);
        values.prefetch(place[i]);
      }
      for (std::size_t i = 0; i < batch.size; ++i) {
        ir[place[i]] = batch.items[i].row;
        values.put(place[i], batch.items[i]);
      }
      batch.size = 0;
    };
    again([&](const Triplet& t) {
      if (batch.add(t)) scatter();
    });
    scatter();
  } else {
    again([&](const Triplet& t) {
      const std::uint64_t k = jc[t.column]++;
      ir[k] = t.row;
      values.put(k, t);
    });
  }
  ScratchVector<Triplet> scratch(2 * longest);
  std::vector<std::size_t> buckets;
  DenseColumn<Triplet> dense;
  // The merged column is written from w on, which never passes its start.
  std::uint64_t w = 0, begin = 0;
  for (std::uint64_t c = 0; c < n; ++c) {
    const std::uint64_t end = jc[c], len = end - begin;
    jc[c] = w;
    // Every row is below m: a short row range needs no search for the largest.
    const std::uint64_t largestRow =
        len == 0 ? 0 : DenseColumn<Triplet>::fits(m - 1, len) ? m - 1 : *std::max_element(ir + begin, ir + end);
    if (len > kInsertionSortLimit && DenseColumn<Triplet>::fits(largestRow, len)) {
      w = dense.merge(ir, values, begin, end, largestRow, c, w);
    } else {
      Triplet* data = scratch.data();
      for (std::uint64_t i = 0; i < len; ++i) {
        data[i].row = ir[begin + i];
        values.take(begin + i, data[i]);
      }
      if (len > kInsertionSortLimit)
        data = radixSortInto(data, data + len, len, largestRow, buckets, [](const Triplet& t) { return t.row; });
      else
        insertionSortByRow(data, len);
      for (std::uint64_t i = 0; i < len; ++i) {
        if (i > 0 && data[i].row == data[i - 1].row) {
          values.merge(w - 1, data[i]);
        } else {
          ir[w] = data[i].row;
          values.put(w++, data[i]);
        }
      }
    }
    begin = end;
  }
  jc[n] = w;
}

}  // namespace zan::sparse

#endif
