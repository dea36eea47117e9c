#include "sparse/sparse_triplets.h"

#include <algorithm>

#include "array/array_exceptions.h"
#include "ry/ry.h"
#include "sparse/triplet_fill.h"

void validateSparseArguments(std::size_t rowCount, const std::size_t* rows, std::size_t columnCount,
                             const std::size_t* columns, ryClassID classId, std::size_t valueCount,
                             const void* realValues, const void* imagValues, std::size_t nzmax,
                             ryComplexity complexity, std::size_t* entryCount,
                             std::size_t* validatedNzmax) {
  if (!rows != !columns) throw SparseInvalidInitialDataException();
  if (!realValues != !columns) throw SparseInvalidInitialDataException();
  if (complexity != ryREAL && !imagValues != !realValues) throw SparseInvalidInitialDataException();
  if (classId == ryLOGICAL_CLASS && complexity != ryREAL) throw ComplexNotSupportedException(classId);
  if (classId != ryLOGICAL_CLASS && classId != ryDOUBLE_CLASS) throw SparseNotSupportedException(classId);
  const std::size_t entries = std::max({rowCount, columnCount, valueCount});
  *entryCount = entries;
  *validatedNzmax = nzmax == 0 ? entries : nzmax;
  for (std::size_t count : {rowCount, columnCount, valueCount})
    if (count != entries && count != 1) throw SparseInvalidInitialDataException();
  if (entries > *validatedNzmax) throw SparseInvalidNzmaxException();
}

namespace {

// The sorted vector as the fill's entries.
template <class Triplet>
auto each(const TripletVector<Triplet>& triplets) {
  return [&triplets](auto&& f) { return std::all_of(triplets.begin(), triplets.end(), f); };
}

}  // namespace

void fillSparseReal(ryArray* array, const TripletVector<RealTriplet>& triplets) {
  zan::sparse::fillOrdered<RealTriplet>(array, each(triplets));
}

void fillSparseComplex(ryArray* array, const TripletVector<ComplexTriplet>& triplets) {
  zan::sparse::fillOrdered<ComplexTriplet>(array, each(triplets));
}

void fillSparseLogical(ryArray* array, const TripletVector<LogicalTriplet>& triplets) {
  zan::sparse::fillOrdered<LogicalTriplet>(array, each(triplets));
}
