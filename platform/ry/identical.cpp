// Deep equality of two arrays.
#include "ry/numeric.h"

#include "ry/cells.h"
#include "ry/handles.h"
#include "ry/model.h"
#include "ry/query.h"

#include <algorithm>
#include <cstring>

namespace {

// Compared as numbers, not bytes: NaN differs from itself, -0 equals 0.
template <class T>
bool sameNumbers(const void* a, const void* b, size_t n) {
  const T* x = static_cast<const T*>(a);
  return std::equal(x, x + n, static_cast<const T*>(b));
}

// Elements first..first+n of two buffers of class id, compared by value.
bool sameValues(ryClassID id, const void* a, const void* b, size_t n) {
  if (n == 0) return true;
  // Two nulls are equal: a 1 x 1 function handle has count 1 but no data buffer.
  if (!a || !b) return a == b;
  switch (id) {
    case ryDOUBLE_CLASS:
      return sameNumbers<double>(a, b, n);
    case rySINGLE_CLASS:
      return sameNumbers<float>(a, b, n);
    case ryLOGICAL_CLASS: {
      auto* x = static_cast<const ryLogical*>(a);
      auto* y = static_cast<const ryLogical*>(b);
      // Any nonzero byte is true, so 2 equals 1 here, which a byte comparison would deny.
      for (size_t i = 0; i < n; ++i)
        if ((x[i] != 0) != (y[i] != 0)) return false;
      return true;
    }
    default:
      // Integers and chars have one representation per value, so equal bytes mean equal values.
      return std::memcmp(a, b, n * ry::elementSize(id)) == 0;
  }
}

bool sameSparse(ryClassID id, const ry::Body& a, const ry::Body& b) {
  size_t cols = a.dims[1];
  // The column starts are compared first because their equality proves that nnz below holds for
  // both arrays.
  if (std::memcmp(a.jc, b.jc, (cols + 1) * sizeof(size_t)) != 0) return false;
  // The last column start is the number of entries in use: with 3 columns and jc 0, 2, 2, 5 it is
  // 5. Spare room up to nzmax is not compared.
  size_t nnz = a.jc[cols];
  return std::memcmp(a.ir, b.ir, nnz * sizeof(size_t)) == 0 && sameValues(id, a.pr, b.pr, nnz) &&
         sameValues(id, a.pi, b.pi, nnz);
}

bool identical(const ryArray* a, const ryArray* b);

bool sameContainers(const ry::Body& a, const ry::Body& b) {
  if (a.fields != b.fields || a.slotCount != b.slotCount) return false;
  for (size_t i = 0; i < a.slotCount; ++i) {
    const ryArray* x = a.slots[i];
    const ryArray* y = b.slots[i];
    if ((x || y) && !(x && y && identical(x, y))) return false;
  }
  return true;
}

bool identical(const ryArray* a, const ryArray* b) {
  // Two nulls are identical. Equal non-null pointers are still compared in full, so a double array
  // holding NaN is not identical to itself.
  if (!a || !b) return a == b;
  ryClassID id = ryGetClassID(a);
  const ry::Body& x = *ry::Model::body(a);
  const ry::Body& y = *ry::Model::body(b);
  // The presence of pi counts, so a real array differs from a complex one with zero imaginary
  // values. Equal dims let x.count serve for both below.
  if (id != ryGetClassID(b) || x.dims != y.dims || x.sparse != y.sparse ||
      (x.pi == nullptr) != (y.pi == nullptr) || x.function != y.function)
    return false;
  if (ry::isContainerClass(id)) return sameContainers(x, y);
  if (x.sparse) return sameSparse(id, x, y);
  return sameValues(id, x.pr, y.pr, x.count) && sameValues(id, x.pi, y.pi, x.count);
}

}  // namespace

extern "C" {

bool ryIsIdentical(const ryArray* a, const ryArray* b) { return identical(a, b); }

}
