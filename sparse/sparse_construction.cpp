#include "sparse/sparse_construction.h"

#include <algorithm>
#include <exception>
#include <type_traits>
#include <utility>

#include "ry/ry.h"
#include "sparse/sparse_editor.h"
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

// The entries are read twice or three times instead of being kept: a first
// pass checks (or tracks) every index, counts the non-zero entries and
// notes whether they come in column-major order, before anything is
// allocated; then the array is made and filled from the host's lists
// directly, ordered entries in one pass, others by counting sort, with the
// result that collecting, sorting and filling a triplet vector gives.
// `dimensions()` gives (rows, columns) once the first pass has run.  With
// `knownColumns` (given dimensions) not far above the entry count, the
// first pass also counts each column's entries for the sort, saving a pass;
// that table is then no larger than the entries themselves.
template <class Triplet, class RowSource, class ColumnSource, class ValueSource, class Dimensions>
ryArray* buildFromEntries(std::uint64_t entryCount, std::uint64_t nzmax, const RowSource& rows,
                          const ColumnSource& columns, const ValueSource& values, Dimensions dimensions,
                          std::uint64_t knownColumns = 0) {
  std::uint64_t stored = 0;
  OrderMark<Triplet> mark;
  std::vector<std::uint64_t> counts;
  if (knownColumns > 0 && knownColumns <= entryCount + 65536) {
    counts.assign(knownColumns + 1, 0);
    forEachEntry<Triplet>(entryCount, rows, columns, values, [&](const Triplet& t) {
      mark.see(t);
      ++counts[t.column + 1];
      ++stored;
    });
  } else {
    forEachEntry<Triplet>(entryCount, rows, columns, values, [&](const Triplet& t) {
      mark.see(t);
      ++stored;
    });
  }
  const auto [m, n] = dimensions();
  ryArray* array = createArray(static_cast<const Triplet*>(nullptr), m, n, std::max(nzmax, stored));
  if (!array) throw std::exception();
  rySetArrayScope(array, 0);
  const auto entries = [&](auto&& f) { forEachEntry<Triplet>(entryCount, rows, columns, values, f); };
  if (mark.unordered())
    zan::sparse::fillUnordered<Triplet>(array, entries, counts);
  else
    zan::sparse::fillOrdered<Triplet>(array, entries);
  return array;
}

// Constructs the builder over a new, filled array that it owns.
template <class Mode, class RowSource, class ColumnSource, class ValueSource>
void buildSparse(SparseEditor& builder, std::uint64_t entryCount, std::uint64_t nzmax,
                 const RowSource& rows, const ColumnSource& columns, const ValueSource& values,
                 const Mode& mode) {
  using Triplet = typename ValueSource::Triplet;
  ryArray* array;
  if constexpr (std::is_same_v<Mode, GivenDimensions>) {
    using Checker = RangeMaxChecker<std::uint64_t>;
    const RangedIndex<RowSource, Checker> r{rows, Checker(mode.rows)};
    const RangedIndex<ColumnSource, Checker> c{columns, Checker(mode.columns)};
    array = buildFromEntries<Triplet>(entryCount, nzmax, r, c, values,
                                      [&] { return std::pair(mode.rows, mode.columns); }, mode.columns);
  } else {
    std::uint64_t largestRow = 0, largestColumn = 0;
    const RangedIndex<RowSource, RangeMaxTracker> r{rows, RangeMaxTracker(largestRow)};
    const RangedIndex<ColumnSource, RangeMaxTracker> c{columns, RangeMaxTracker(largestColumn)};
    array = buildFromEntries<Triplet>(entryCount, nzmax, r, c, values,
                                      [&] { return std::pair(largestRow + 1, largestColumn + 1); });
  }
  builder.attach(array);
  builder.setOwns(true);
}

template <class Mode, class RowSource, class ColumnSource, class ValueSource>
ryArray* createSparseFromTriplets(std::uint64_t entryCount, std::uint64_t nzmax, const RowSource& rows,
                                  const ColumnSource& columns, const ValueSource& values,
                                  const Mode& mode) {
  SparseEditor builder;
  buildSparse(builder, entryCount, nzmax, rows, columns, values, mode);
  return builder.release();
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
