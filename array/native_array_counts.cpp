#include "array/native_array_counts.h"

#include "array/array_exceptions.h"
#include "array/linear_index.h"
#include "ry/ry.h"
#include "sparse/sparse_storage.h"

size_t count_nonzeros(const ryArray* array) {
  if (!array) return 0;
  return ryIsSparse(array) ? sparseNonzeroCount(array) : ryGetNumberOfElements(array);
}

size_t count_max_nonzeros(const ryArray* array) {
  if (!array) return 0;
  return ryIsSparse(array) ? sparseCapacity(array) : ryGetNumberOfElements(array);
}

size_t count_data_elements(const ryArray* array) {
  if (!array || ryIsEmpty(array)) return 0;
  if (ryIsSparse(array)) return sparseNonzeroCount(array);
  size_t elements = ryGetNumberOfElements(array);
  ryClassID id = ryGetClassID(array);
  if (id == rySTRUCT_CLASS || id == ryOBJECT_CLASS) {
    int fields = ryGetNumberOfFields(array);
    return fields > 0 ? elements * static_cast<size_t>(fields) : 0;
  }
  return elements;
}

std::int32_t struct_field_count(const ryArray* array) {
  if (ryGetClassID(array) != rySTRUCT_CLASS) return 0;
  int fields = ryGetNumberOfFields(array);
  return fields > 0 ? fields : 0;
}

const char* struct_field_name(const ryArray* array, std::int32_t i) {
  if (i < 0 || i >= struct_field_count(array)) return nullptr;
  return ryGetFieldNameByNumber(array, i);
}

void make_native_complex(ryArray* array) {
  if (ryIsComplex(array) || ryIsEmpty(array)) return;
  size_t n = ryIsSparse(array) ? ryGetNzmax_730(array) : ryGetNumberOfElements(array);
  void* part = ryCalloc(n, ryGetElementSize(array));
  if (!part) throw MemoryException();
  rySetImagData(array, part);
  // An array without element data ignores the part; it is not taken over.
  if (ryGetImagData(array) != part) ryFree(part);
}

size_t extract_subscripts(const ryArray* array, size_t dimension, std::uint64_t* output,
                          size_t capacity) {
  if (!array || !output || dimension >= ryGetNumberOfDimensions_730(array)) return 0;
  if (ryIsSparse(array)) return sparseIndexArrays(array, dimension, output, capacity);
  size_t n = ryGetNumberOfElements(array);
  size_t ndim = ryGetNumberOfDimensions_730(array);
  const size_t* dims = array->get_dimensions();
  size_t k = 0;
  for (; k < n && k < capacity; ++k) output[k] = subscript_of(k, dims, ndim, dimension);
  return k;
}
