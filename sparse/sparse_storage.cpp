#include "sparse/sparse_storage.h"

#include <algorithm>
#include <cstring>

#include "array/array_exceptions.h"
#include "core/native_array_ptr.h"
#include "ry/ry.h"
#include "sparse/sparse_editor.h"

bool sparseFindRow(const ryArray* array, std::uint64_t r, std::uint64_t c, std::uint64_t* position) {
  const std::uint64_t* ir = ryGetIr_730(array);
  const std::uint64_t* jc = ryGetJc_730(array);
  const std::uint64_t* end = ir + jc[c + 1];
  const std::uint64_t* at = std::lower_bound(ir + jc[c], end, r);
  *position = static_cast<std::uint64_t>(at - ir);
  return at != end && *at == r;
}

std::uint64_t sparseInsertZeroElement(ryArray* array, std::uint64_t r, std::uint64_t c) {
  SparseEditor editor(array);
  const auto [first, last] = editor.findInColumn(r, c);
  if (first < last) return first;
  if (editor.nnz() == editor.nzmax() && !editor.reallocate(editor.nzmax() + 1)) throw MemoryException();
  const unsigned char zero[sizeof(double)] = {};
  if (!editor.insert(first, r, c, zero, true)) throw MemoryException();
  return first;
}

std::uint64_t sparseNonzeroCount(const ryArray* array) {
  const std::uint64_t* jc = ryGetJc_730(array);
  return jc ? jc[ryGetN(array)] : 0;
}

std::uint64_t sparseCapacity(const ryArray* array) { return ryGetNzmax_730(array); }

std::uint64_t sparseIndexArrays(const ryArray* array, std::uint64_t dimension,
                                std::uint64_t* output, std::uint64_t capacity) {
  if (dimension >= ryGetNumberOfDimensions_730(array)) return 0;
  const std::uint64_t nnz = sparseNonzeroCount(array);
  if (nnz == 0) return 0;
  const std::uint64_t limit = std::min(nnz, capacity);
  if (dimension == 0) {
    const std::uint64_t* ir = ryGetIr_730(array);
    for (std::uint64_t k = 0; k < limit; ++k) output[k] = ir[k] + 1;
    return limit;
  }
  const std::uint64_t* jc = ryGetJc_730(array);
  const std::uint64_t columns = ryGetN(array);
  std::uint64_t written = 0;
  for (std::uint64_t c = 0; c < columns && written < limit; ++c)
    for (std::uint64_t k = jc[c]; k < jc[c + 1] && written < limit; ++k) output[written++] = c + 1;
  return written;
}

ryArray* copySparsePart(const ryArray* array, bool realPart) {
  const std::uint64_t rows = ryGetM(array), columns = ryGetN(array), nzmax = ryGetNzmax_730(array);
  zan::NativeArrayPtr part(ryCreateSparse_730(rows, columns, nzmax, ryREAL));
  if (!part) throw MemoryException();
  std::memcpy(ryGetIr_730(part.get()), ryGetIr_730(array), nzmax * sizeof(std::uint64_t));
  std::memcpy(ryGetJc_730(part.get()), ryGetJc_730(array), (columns + 1) * sizeof(std::uint64_t));
  const void* values = realPart ? ryGetData(array) : (ryIsNumeric(array) ? ryGetImagData(array) : nullptr);
  // A logical array's bytes become doubles; a double part is copied as it is.
  if (values) ryConvertBufferToType(ryGetData(part.get()), ryDOUBLE_CLASS, values, ryGetClassID(array), nzmax);
  return part.release();
}
