#include "sparse/sparse_triplets.h"

#include <algorithm>

#include "array/array_exceptions.h"
#include "ry/ry.h"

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

template <class Triplet>
bool sameCell(const Triplet& a, const Triplet& b) {
  return a.row == b.row && a.column == b.column;
}

// One pass over the sorted runs writes ir, the merged values and jc.
// `store(k, first, last)` writes the merge of [first, last) at position k.
template <class Triplet, class Store>
void fill(ryArray* array, const TripletVector<Triplet>& triplets, Store store) {
  const std::uint64_t n = ryGetN(array);
  std::uint64_t* jc = ryGetJc_730(array);
  std::uint64_t* ir = ryGetIr_730(array);
  jc[0] = 0;
  std::uint64_t k = 0, c = 0;
  for (auto first = triplets.begin(); first != triplets.end();) {
    auto last = first + 1;
    while (last != triplets.end() && sameCell(*last, *first)) ++last;
    ir[k] = first->row;
    store(k, first, last);
    while (c < first->column) jc[++c] = k;
    ++k;
    first = last;
  }
  while (c < n) jc[++c] = k;
}

}  // namespace

void fillSparseReal(ryArray* array, const TripletVector<RealTriplet>& triplets) {
  double* pr = ryGetPr(array);
  fill(array, triplets, [pr](std::uint64_t k, auto first, auto last) {
    double sum = first->value;
    while (++first != last) sum += first->value;
    pr[k] = sum;
  });
}

void fillSparseComplex(ryArray* array, const TripletVector<ComplexTriplet>& triplets) {
  double* pr = ryGetPr(array);
  double* pi = ryGetPi(array);
  fill(array, triplets, [pr, pi](std::uint64_t k, auto first, auto last) {
    double re = first->real, im = first->imag;
    while (++first != last) {
      re += first->real;
      im += first->imag;
    }
    pr[k] = re;
    pi[k] = im;
  });
}

void fillSparseLogical(ryArray* array, const TripletVector<LogicalTriplet>& triplets) {
  ryLogical* values = ryGetLogicals(array);
  fill(array, triplets, [values](std::uint64_t k, auto first, auto last) {
    ryLogical v = first->value;
    while (++first != last) v = (v == 0 && first->value == 0) ? 0 : 1;
    values[k] = v;
  });
}
