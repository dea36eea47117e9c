#include "sparse/sparse_construction.h"

#include <algorithm>
#include <exception>
#include <type_traits>
#include <utility>

#include "core/native_array_ptr.h"
#include "ry/ry.h"
#include "sparse/dense_triplet_fill.h"
#include "sparse/sparse_triplets.h"
#include "sparse/triplet_collection.h"
#include "sparse/triplet_fill.h"

namespace {

struct GivenDimensions {
  std::uint64_t rows, columns;
};
struct InferredDimensions {};

ryArray* createArray(const RealTriplet*, std::uint64_t m, std::uint64_t n, std::uint64_t nzmax) {
  return ryCreateSparse_730(m, n, nzmax, ryREAL);
}
ryArray* createArray(const ComplexTriplet*, std::uint64_t m, std::uint64_t n, std::uint64_t nzmax) {
  return ryCreateSparse_730(m, n, nzmax, ryCOMPLEX);
}
ryArray* createArray(const LogicalTriplet*, std::uint64_t m, std::uint64_t n, std::uint64_t nzmax) {
  return ryCreateSparseLogicalMatrix_730(m, n, nzmax);
}

// The host's lists are read again instead of being copied into triplets,
// with the result that collecting, sorting and filling a triplet vector
// gives.  Entries in column-major order fill the array in one pass; others
// through a table of every cell when the cells are few, else by a counting
// sort into its own storage.

// The entries as a fill reads them: all of them, or until f gives false.
template <class Triplet, class RowSource, class ColumnSource, class ValueSource>
auto all(std::uint64_t count, const RowSource& rows, const ColumnSource& columns, const ValueSource& values) {
  return [=, &rows, &columns, &values](auto&& f) { forEachEntry<Triplet>(count, rows, columns, values, f); };
}

template <class Triplet, class RowSource, class ColumnSource, class ValueSource>
auto until(std::uint64_t count, const RowSource& rows, const ColumnSource& columns, const ValueSource& values) {
  return [=, &rows, &columns, &values](auto&& f) {
    return forEachEntryWhile<Triplet>(count, rows, columns, values, f);
  };
}

// Entries out of order: merged through a table of every cell when the cells
// are few beside the entries, else sorted by counting.  `again` reads the
// entries once more without their checks.
template <class Triplet, class Entries, class Again>
void fillUnsorted(ryArray* array, std::uint64_t entryCount, Entries&& entries, Again&& again) {
  if (zan::sparse::denseFits(ryGetM(array), ryGetN(array), entryCount))
    zan::sparse::fillDense<Triplet>(array, entries);
  else
    zan::sparse::fillUnordered<Triplet>(array, entries, again);
}

// Given dimensions and capacity: the array is made first.  The index
// exceptions and a failed creation both read "std::exception", so a host
// sees the same last error whichever comes first.
template <class Triplet, class RowSource, class ColumnSource, class ValueSource>
ryArray* buildGiven(std::uint64_t entryCount, std::uint64_t nzmax, const RowSource& rows,
                    const ColumnSource& columns, const ValueSource& values, std::uint64_t m, std::uint64_t n) {
  zan::NativeArrayPtr array(createArray(static_cast<const Triplet*>(nullptr), m, n, nzmax));
  if (!array) throw std::exception();
  rySetArrayScope(array.get(), 0);
  // The ordered fill stops at the first entry out of order.
  if (!zan::sparse::fillOrdered<Triplet>(array.get(), until<Triplet>(entryCount, rows, columns, values)))
    fillUnsorted<Triplet>(array.get(), entryCount, all<Triplet>(entryCount, rows, columns, values),
                          all<Triplet>(entryCount, rows.source, columns.source, values));
  return array.release();
}

// Inferred dimensions: a first pass tracks the largest indices before the
// array is made.
template <class Triplet, class RowSource, class ColumnSource, class ValueSource>
ryArray* buildInferred(std::uint64_t entryCount, std::uint64_t nzmax, const RowSource& rows,
                       const ColumnSource& columns, const ValueSource& values, const std::uint64_t& largestRow,
                       const std::uint64_t& largestColumn) {
  std::uint64_t stored = 0;
  forEachEntry<Triplet>(entryCount, rows, columns, values, [&stored](const Triplet&) { ++stored; });
  zan::NativeArrayPtr array(createArray(static_cast<const Triplet*>(nullptr), largestRow + 1,
                                        largestColumn + 1, std::max(nzmax, stored)));
  if (!array) throw std::exception();
  rySetArrayScope(array.get(), 0);
  // Every index has been read once: the sources are sound from here on.
  const auto again = all<Triplet>(entryCount, rows.source, columns.source, values);
  if (!zan::sparse::fillOrdered<Triplet>(array.get(), until<Triplet>(entryCount, rows.source, columns.source, values)))
    fillUnsorted<Triplet>(array.get(), entryCount, again, again);
  return array.release();
}

// A new, filled array owned by the caller.
template <class Mode, class RowSource, class ColumnSource, class ValueSource>
ryArray* createSparseFromTriplets(std::uint64_t entryCount, std::uint64_t nzmax, const RowSource& rows,
                                  const ColumnSource& columns, const ValueSource& values,
                                  const Mode& mode) {
  using Triplet = typename ValueSource::Triplet;
  if constexpr (std::is_same_v<Mode, GivenDimensions>) {
    using Checker = RangeMaxChecker<std::uint64_t>;
    const RangedIndex<RowSource, Checker> r{rows, Checker(mode.rows)};
    const RangedIndex<ColumnSource, Checker> c{columns, Checker(mode.columns)};
    return buildGiven<Triplet>(entryCount, nzmax, r, c, values, mode.rows, mode.columns);
  } else {
    std::uint64_t largestRow = 0, largestColumn = 0;
    const RangedIndex<RowSource, RangeMaxTracker> r{rows, RangeMaxTracker(largestRow)};
    const RangedIndex<ColumnSource, RangeMaxTracker> c{columns, RangeMaxTracker(largestColumn)};
    return buildInferred<Triplet>(entryCount, nzmax, r, c, values, largestRow, largestColumn);
  }
}

template <class F>
ryArray* withIndexSource(const SparseIndexArgument& a, F&& f) {
  return a.single ? f(SingleIndex{a.index}) : f(IndexArray{a.indices});
}

// Any non-zero complexity asks for an imaginary part, as everywhere else.
template <class F>
ryArray* withValueSource(ryClassID classId, ryComplexity complexity, std::uint64_t valueCount,
                         const void* realValues, const void* imagValues, F&& f) {
  const bool single = valueCount == 1;
  if (classId == ryLOGICAL_CLASS) {
    const auto* v = static_cast<const ryLogical*>(realValues);
    return single ? f(SingleLogicalValue{v[0]}) : f(LogicalValues{v});
  }
  const auto* re = static_cast<const double*>(realValues);
  if (complexity != ryREAL) {
    const auto* im = static_cast<const double*>(imagValues);
    return single ? f(SingleComplexValue{re[0], im[0]}) : f(ComplexValues{re, im});
  }
  return single ? f(SingleRealValue{re[0]}) : f(RealValues{re});
}

template <class Mode>
ryArray* dispatch(std::uint64_t entryCount, std::uint64_t nzmax, SparseIndexArgument rows,
                  SparseIndexArgument columns, ryClassID classId, std::uint64_t valueCount,
                  const void* realValues, const void* imagValues, const Mode& mode,
                  ryComplexity complexity) {
  return withValueSource(classId, complexity, valueCount, realValues, imagValues, [&](auto values) {
    return withIndexSource(rows, [&](auto r) {
      return withIndexSource(columns, [&](auto c) {
        return createSparseFromTriplets(entryCount, nzmax, r, c, values, mode);
      });
    });
  });
}

SparseIndexArgument indexArgument(std::size_t count, const std::size_t* indices) {
  if (count == 1) return {true, IndexTranslator::translate(indices[0]), nullptr};
  return {false, 0, indices};
}

ryArray* emptyResult(ryClassID classId, std::uint64_t m, std::uint64_t n, std::uint64_t nzmax,
                     ryComplexity complexity) {
  return classId == ryLOGICAL_CLASS ? ryCreateSparseLogicalMatrix_730(m, n, nzmax)
                                    : ryCreateSparse_730(m, n, nzmax, complexity);
}

}  // namespace

ryArray* dispatchSparseCreate(std::uint64_t entryCount, std::uint64_t nzmax, SparseIndexArgument rows,
                              SparseIndexArgument columns, ryClassID classId, std::uint64_t valueCount,
                              const void* realValues, const void* imagValues, std::uint64_t m,
                              std::uint64_t n, ryComplexity complexity) {
  return dispatch(entryCount, nzmax, rows, columns, classId, valueCount, realValues, imagValues,
                  GivenDimensions{m, n}, complexity);
}

ryArray* dispatchSparseCreate(std::uint64_t entryCount, std::uint64_t nzmax, SparseIndexArgument rows,
                              SparseIndexArgument columns, ryClassID classId, std::uint64_t valueCount,
                              const void* realValues, const void* imagValues, ryComplexity complexity) {
  return dispatch(entryCount, nzmax, rows, columns, classId, valueCount, realValues, imagValues,
                  InferredDimensions{}, complexity);
}

ryArray* createSparse(std::size_t rowCount, const std::size_t* rows, std::size_t columnCount,
                      const std::size_t* columns, ryClassID classId, std::size_t valueCount,
                      const void* realValues, const void* imagValues, std::size_t m, std::size_t n,
                      std::size_t nzmax, ryComplexity complexity) {
  std::size_t entries = 0, validatedNzmax = 0;
  validateSparseArguments(rowCount, rows, columnCount, columns, classId, valueCount, realValues,
                          imagValues, nzmax, complexity, &entries, &validatedNzmax);
  if (!realValues || entries == 0) return emptyResult(classId, m, n, validatedNzmax, complexity);
  const SparseIndexArgument r = indexArgument(rowCount, rows);
  const SparseIndexArgument c = indexArgument(columnCount, columns);
  return dispatchSparseCreate(entries, validatedNzmax, r, c, classId, valueCount, realValues,
                              imagValues, m, n, complexity);
}

ryArray* createSparseInferRowsCols(std::size_t rowCount, const std::size_t* rows,
                                   std::size_t columnCount, const std::size_t* columns,
                                   ryClassID classId, std::size_t valueCount, const void* realValues,
                                   const void* imagValues, std::size_t nzmax, ryComplexity complexity) {
  std::size_t entries = 0, validatedNzmax = 0;
  validateSparseArguments(rowCount, rows, columnCount, columns, classId, valueCount, realValues,
                          imagValues, nzmax, complexity, &entries, &validatedNzmax);
  if (!realValues || entries == 0) return emptyResult(classId, 0, 0, validatedNzmax, complexity);
  const SparseIndexArgument r = indexArgument(rowCount, rows);
  const SparseIndexArgument c = indexArgument(columnCount, columns);
  return dispatchSparseCreate(entries, validatedNzmax, r, c, classId, valueCount, realValues,
                              imagValues, complexity);
}
