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
  void put(std::uint64_t k, const RealTriplet& t) const { pr[k] = t.value; }
  void merge(std::uint64_t k, const RealTriplet& t) const { pr[k] += t.value; }
  void take(std::uint64_t k, RealTriplet& t) const { t.value = pr[k]; }
  double* pr;
};

template <>
struct ValueStorage<ComplexTriplet> {
  explicit ValueStorage(ryArray* a) : pr(ryGetPr(a)), pi(ryGetPi(a)) {}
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
  double* pr;
  double* pi;
};

template <>
struct ValueStorage<LogicalTriplet> {
  explicit ValueStorage(ryArray* a) : values(ryGetLogicals(a)) {}
  void put(std::uint64_t k, const LogicalTriplet& t) const { values[k] = t.value; }
  void merge(std::uint64_t k, const LogicalTriplet& t) const {
    values[k] = (values[k] == 0 && t.value == 0) ? 0 : 1;
  }
  void take(std::uint64_t k, LogicalTriplet& t) const { t.value = values[k]; }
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
  void operator()(const Triplet& t) {
    if (k_ > 0 && t.row == row_ && t.column == column_) {
      values_.merge(k_ - 1, t);
      return;
    }
    while (column_ < t.column) jc_[++column_] = k_;
    ir_[k_] = row_ = t.row;
    values_.put(k_++, t);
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

template <class Triplet, class Entries>
void fillOrdered(ryArray* array, Entries&& entries) {
  OrderedWriter<Triplet> writer(array);
  entries([&writer](const Triplet& t) { writer(t); });
  writer.finish();
}

// Triplets in any order, with the result of a stable sort and the ordered
// fill, linear in the triplets plus the column count: a counting pass by
// column and a stable scatter into the array's own ir and values, then each
// column gathered, sorted by row (insertion when short, radix when long)
// and merged back in place.  Scratch holds two copies of the longest
// column, whatever the row count.  `entries` is run twice, or once when
// the caller has counted the triplets of each column c into counts[c + 1].
template <class Triplet, class Entries>
void fillUnordered(ryArray* array, Entries&& entries, const std::vector<std::uint64_t>& counts = {}) {
  const std::uint64_t n = ryGetN(array);
  std::uint64_t* jc = ryGetJc_730(array);
  std::uint64_t* ir = ryGetIr_730(array);
  const ValueStorage<Triplet> values(array);
  if (counts.size() == n + 1) {
    std::copy(counts.begin(), counts.end(), jc);
  } else {
    std::fill(jc, jc + n + 1, std::uint64_t{0});
    entries([jc](const Triplet& t) { ++jc[t.column + 1]; });
  }
  std::uint64_t longest = 0;
  for (std::uint64_t c = 0; c < n; ++c) {
    longest = std::max(longest, jc[c + 1]);
    jc[c + 1] += jc[c];
  }
  // Afterwards jc[c] is column c's end.
  entries([&](const Triplet& t) {
    const std::uint64_t k = jc[t.column]++;
    ir[k] = t.row;
    values.put(k, t);
  });
  ScratchVector<Triplet> scratch(2 * longest);
  std::vector<std::size_t> buckets;
  // The merged column is written from w on, which never passes its start.
  std::uint64_t w = 0, begin = 0;
  for (std::uint64_t c = 0; c < n; ++c) {
    const std::uint64_t end = jc[c], len = end - begin;
    jc[c] = w;
    Triplet* data = scratch.data();
    std::uint64_t largestRow = 0;
    for (std::uint64_t i = 0; i < len; ++i) {
      data[i].row = ir[begin + i];
      values.take(begin + i, data[i]);
      largestRow = std::max(largestRow, data[i].row);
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
    begin = end;
  }
  jc[n] = w;
}

}  // namespace zan::sparse

#endif
