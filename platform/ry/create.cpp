/*
 * Reduces each creation call to one decision on class, complexity and size, and leaves the zeroed
 * array to ry::makeFull. The matrix and array entry points both end in numeric(); the typed ones
 * only fix the class, and the scalars then write their one element. A refused combination, a size
 * overflow or a failed allocation comes back as null.
 */
#include "ry/create.h"

#include "ry/data.h"
#include "ry/model.h"

namespace {

// Classes that exist only as empty arrays here.
bool emptyOnlyClass(ryClassID id) {
  return id == ryUNKNOWN_CLASS || id == ryVOID_CLASS || id == ryFUNCTION_CLASS ||
         id == ryOPAQUE_CLASS || id == ryOBJECT_CLASS;
}

ryArray* numeric(std::vector<size_t> dims, ryClassID id, ryComplexity complexity) {
  // Any value other than ryREAL asks for an imaginary part.
  bool complex = complexity != ryREAL;
  if (ry::isNumericClass(id)) return ry::makeFull(id, std::move(dims), complex);
  // The classes below are real only, so a complex logical is refused, not made real.
  if (complex) return nullptr;
  if (id == ryLOGICAL_CLASS || id == ryCHAR_CLASS) return ry::makeFull(id, std::move(dims), false);
  size_t count = 0;
  // A 0 x 3 function array has count 0 and passes; a 1 x 1 one gives null.
  if (emptyOnlyClass(id) && ry::elementCount(dims, &count) && count == 0)
    return ry::makeFull(id, std::move(dims), false);
  return nullptr;
}

}  // namespace

extern "C" {

ryArray* ryCreateNumericMatrix_730(size_t rows, size_t cols, ryClassID classId,
                                   ryComplexity complexity) {
  return ry::noThrow<ryArray*>(nullptr, [&] { return numeric({rows, cols}, classId, complexity); });
}

ryArray* ryCreateNumericArray_730(size_t ndim, const size_t* dims, ryClassID classId,
                                  ryComplexity complexity) {
  // normalisedDims belongs inside the guard because it throws for a null list with ndim above 0.
  return ry::noThrow<ryArray*>(
      nullptr, [&] { return numeric(ry::normalisedDims(ndim, dims), classId, complexity); });
}

ryArray* ryCreateDoubleMatrix(size_t rows, size_t cols, ryComplexity complexity) {
  return ryCreateNumericMatrix_730(rows, cols, ryDOUBLE_CLASS, complexity);
}

ryArray* ryCreateDoubleScalar(double value) {
  ryArray* a = ryCreateNumericMatrix_730(1, 1, ryDOUBLE_CLASS, ryREAL);
  if (a) *ryGetPr(a) = value;
  return a;
}

ryArray* ryCreateLogicalMatrix_730(size_t rows, size_t cols) {
  return ryCreateNumericMatrix_730(rows, cols, ryLOGICAL_CLASS, ryREAL);
}

ryArray* ryCreateLogicalArray_730(size_t ndim, const size_t* dims) {
  return ryCreateNumericArray_730(ndim, dims, ryLOGICAL_CLASS, ryREAL);
}

ryArray* ryCreateLogicalScalar(ryLogical value) {
  ryArray* a = ryCreateLogicalMatrix_730(1, 1);
  if (a) *ryGetLogicals(a) = value;
  return a;
}

ryArray* ryCreateCharArray_730(size_t ndim, const size_t* dims) {
  return ryCreateNumericArray_730(ndim, dims, ryCHAR_CLASS, ryREAL);
}

}
