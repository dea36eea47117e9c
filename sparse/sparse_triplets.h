// Sparse construction from 1-based row, column and value lists: the
// argument check, the triplet records with their order and merge rules, and
// the fills that write sorted triplets into a new native sparse array.
#ifndef ZANQOB_SPARSE_SPARSE_TRIPLETS_H
#define ZANQOB_SPARSE_SPARSE_TRIPLETS_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ry/types.h"
#include "sparse/triplet_sort.h"

// 0-based row and column, then the value.
struct ComplexTriplet {
  std::uint64_t row;
  std::uint64_t column;
  double real;
  double imag;
};
struct RealTriplet {
  std::uint64_t row;
  std::uint64_t column;
  double value;
};
struct LogicalTriplet {
  std::uint64_t row;
  std::uint64_t column;
  ryLogical value;
};
static_assert(sizeof(ComplexTriplet) == 32 && sizeof(RealTriplet) == 24 && sizeof(LogicalTriplet) == 24);

// The growable triplet vector of a construction.
template <class Triplet>
using TripletVector = zan::sparse::ScratchVector<Triplet>;

// Column-major order; triplets of one cell are equal in it.
template <class Triplet>
bool columnMajorBefore(const Triplet& a, const Triplet& b) {
  return a.column < b.column || (a.column == b.column && a.row < b.row);
}

// Checks the lists and gives the entry count (the largest of the three
// counts) and the capacity (nzmax, or the entry count when it is 0).  Only
// the null-ness of the pointers is looked at.  Throws
// SparseInvalidInitialDataException, ComplexNotSupportedException,
// SparseNotSupportedException or SparseInvalidNzmaxException.
void validateSparseArguments(std::size_t rowCount, const std::size_t* rows, std::size_t columnCount,
                             const std::size_t* columns, ryClassID classId, std::size_t valueCount,
                             const void* realValues, const void* imagValues, std::size_t nzmax,
                             ryComplexity complexity, std::size_t* entryCount,
                             std::size_t* validatedNzmax);

// Write triplets sorted in column-major order into a new array of their
// kind with room for all of them: each run of one cell becomes one stored
// element holding the run's merge (sums in input order; for logicals a
// single byte as it is, else 0 or 1).  Values are not tested: a sum of 0 is
// stored.
void fillSparseReal(ryArray* array, const TripletVector<RealTriplet>& triplets);
void fillSparseComplex(ryArray* array, const TripletVector<ComplexTriplet>& triplets);
void fillSparseLogical(ryArray* array, const TripletVector<LogicalTriplet>& triplets);

#endif
