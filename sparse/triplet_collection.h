// The per-entry loop of sparse construction: reads every entry's row,
// column and value from its sources, turns 1-based indices into 0-based
// ones, checks them against given dimensions or tracks the largest for
// inferred ones, drops zero values and leaves the rest as triplets in
// column-major order.  Every source kind is a template argument, so the
// loop never tests a kind.
#ifndef ZANQOB_SPARSE_TRIPLET_COLLECTION_H
#define ZANQOB_SPARSE_TRIPLET_COLLECTION_H

#include <cstddef>
#include <cstdint>
#include <exception>

#include "ry/types.h"
#include "sparse/sparse_triplets.h"
#include "sparse/triplet_sort.h"

// 1-based to 0-based; index 0 has no 0-based form.  The exception carries
// no text of its own: its what() is the standard library's default.
struct IndexTranslator {
  struct negative_index_exception : std::exception {};
  static std::uint64_t translate(std::uint64_t oneBased) {
    if (oneBased == 0) throw negative_index_exception();
    return oneBased - 1;
  }
};

// Given dimensions: a 0-based index must lie below the dimension (none
// does when it is 0).
template <class T>
class RangeMaxChecker {
 public:
  struct overflow_exception : std::exception {};
  explicit RangeMaxChecker(T dimension) : dimension_(dimension) {}
  T operator()(T index) const {
    if (!(index < dimension_)) throw overflow_exception();
    return index;
  }

 private:
  T dimension_;
};

// Inferred dimensions: raises the caller's cell to the largest index read.
class RangeMaxTracker {
 public:
  explicit RangeMaxTracker(std::uint64_t& largest) : largest_(&largest) {}
  std::uint64_t operator()(std::uint64_t index) const {
    if (index > *largest_) *largest_ = index;
    return index;
  }

 private:
  std::uint64_t* largest_;
};

// Index sources: one 0-based index for every entry (translated once by the
// caller), or the host's 1-based list, element i translated for entry i.
struct SingleIndex {
  std::uint64_t index;
  std::uint64_t operator[](std::size_t) const { return index; }
};
struct IndexArray {
  const std::uint64_t* indices;
  std::uint64_t operator[](std::size_t i) const { return IndexTranslator::translate(indices[i]); }
};

// An index source behind its checker or tracker.
template <class Source, class Range>
struct RangedIndex {
  Source source;
  Range range;
  std::uint64_t operator[](std::size_t i) const { return range(source[i]); }
};

// Value sources: one value (pair) for every entry, or element i for entry i.
template <class T, class Value>
struct SingleValue {
  using Triplet = T;
  Value value;
  void read(std::size_t, T& t) const { t.value = value; }
};
template <class T, class Value>
struct ValueArray {
  using Triplet = T;
  const Value* values;
  void read(std::size_t i, T& t) const { t.value = values[i]; }
};
using SingleRealValue = SingleValue<RealTriplet, double>;
using RealValues = ValueArray<RealTriplet, double>;
using SingleLogicalValue = SingleValue<LogicalTriplet, ryLogical>;
using LogicalValues = ValueArray<LogicalTriplet, ryLogical>;

// A complex value keeps its two parts in two lists.
struct SingleComplexValue {
  using Triplet = ComplexTriplet;
  double real, imag;
  void read(std::size_t, ComplexTriplet& t) const {
    t.real = real;
    t.imag = imag;
  }
};
struct ComplexValues {
  using Triplet = ComplexTriplet;
  const double* real;
  const double* imag;
  void read(std::size_t i, ComplexTriplet& t) const {
    t.real = real[i];
    t.imag = imag[i];
  }
};

// Floating equality: -0 is zero, a NaN is not.
inline bool isZero(const RealTriplet& t) { return t.value == 0; }
inline bool isZero(const ComplexTriplet& t) { return t.real == 0 && t.imag == 0; }
inline bool isZero(const LogicalTriplet& t) { return t.value == 0; }

// Reads `count` entries in input order and calls f on each non-zero one
// until f gives false; false then.  Both indices of an entry are read (and
// checked or tracked) before its value is tested, so a zero entry still
// counts; the row comes first.
template <class Triplet, class RowSource, class ColumnSource, class ValueSource, class F>
bool forEachEntryWhile(std::uint64_t count, const RowSource& rows, const ColumnSource& columns,
                       const ValueSource& values, F&& f) {
  for (std::size_t i = 0; i < count; ++i) {
    Triplet t;
    t.row = rows[i];
    t.column = columns[i];
    values.read(i, t);
    if (!isZero(t) && !f(t)) return false;
  }
  return true;
}

template <class Triplet, class RowSource, class ColumnSource, class ValueSource, class F>
void forEachEntry(std::uint64_t count, const RowSource& rows, const ColumnSource& columns,
                  const ValueSource& values, F&& f) {
  forEachEntryWhile<Triplet>(count, rows, columns, values, [&f](const Triplet& t) {
    f(t);
    return true;
  });
}

// Watches triplets go by: set once one comes before the one just before it
// in column-major order, after which nothing is compared.
template <class Triplet>
class OrderMark {
 public:
  void see(const Triplet& t) {
    if (!unordered_) {
      unordered_ = seen_ && columnMajorBefore(t, last_);
      last_ = t;
      seen_ = true;
    }
  }
  bool unordered() const { return unordered_; }

 private:
  Triplet last_{};
  bool seen_ = false;
  bool unordered_ = false;
};

// Fills `triplets` from `count` entries in input order; true when they are
// out of column-major order.  Room for every entry is reserved first.
template <class Triplet, class RowSource, class ColumnSource, class ValueSource>
bool collectTripletsUnsorted(TripletVector<Triplet>& triplets, std::uint64_t count, const RowSource& rows,
                             const ColumnSource& columns, const ValueSource& values) {
  triplets.clear();
  triplets.reserve(count);
  OrderMark<Triplet> mark;
  forEachEntry<Triplet>(count, rows, columns, values, [&](const Triplet& t) {
    mark.see(t);
    triplets.push_back(t);
  });
  return mark.unordered();
}

// The same, leaving the triplets in column-major order by a stable sort
// when they came out of order.
template <class Triplet, class RowSource, class ColumnSource, class ValueSource>
void collectTriplets(TripletVector<Triplet>& triplets, std::uint64_t count, const RowSource& rows,
                     const ColumnSource& columns, const ValueSource& values) {
  if (collectTripletsUnsorted(triplets, count, rows, columns, values))
    zan::sparse::sortColumnMajor(triplets);
}

#endif
