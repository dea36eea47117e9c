#include "array/linear_index.h"

#include "array/array_exceptions.h"
#include "array/native_array_counts.h"
#include "ry/ry.h"
#include "sparse/sparse_storage.h"

size_t linear_index(const size_t* subscripts, const size_t* dims, size_t count) {
  size_t index = 0;
  size_t stride = 1;
  for (size_t i = 0; i < count; ++i) {
    index += (subscripts[i] - 1) * stride;
    stride *= dims[i];
  }
  return index;
}

void linear_to_subscripts(size_t k, const size_t* dims, size_t count, size_t* subscripts) {
  for (size_t j = 0; j < count; ++j) {
    subscripts[j] = dims[j] ? k % dims[j] + 1 : 1;
    if (dims[j]) k /= dims[j];
  }
}

size_t subscript_of(size_t k, const size_t* dims, size_t count, size_t dimension) {
  for (size_t j = 0; j < count && dims[j]; ++j) {
    if (j == dimension) return k % dims[j] + 1;
    k /= dims[j];
  }
  return 1;
}

namespace {

size_t dimensionCount(const ryArray* array) { return ryGetNumberOfDimensions_730(array); }

void requireList(const void* list) {
  if (!list) throw IllegalArgumentException("Invalid argument");
}

void requireDimensions(const ryArray* array, size_t count) {
  if (dimensionCount(array) == 0) throw IndexOutOfBoundsException("Attempt to index into an empty array");
  if (count != dimensionCount(array)) throw IndexOutOfBoundsException("Incompatible number of dimensions");
}

void requireInRange(const ryArray* array, size_t count, const size_t* s) {
  const size_t* d = array->get_dimensions();
  for (size_t i = 0; i < count; ++i) {
    if (s[i] < 1 || s[i] > d[i]) throw IndexOutOfBoundsException(s, d, count);
  }
}

// One subscript: a 1-based position among `size` values.
size_t position(size_t s, size_t size) {
  if (s < 1 || s > size) throw IndexOutOfBoundsException(s, size);
  return s - 1;
}

}  // namespace

size_t checked_linear_index(bool* found, const ryArray* array, size_t count, const size_t* s) {
  *found = true;
  requireList(s);
  if (count == 0) throw IndexOutOfBoundsException("Incompatible number of dimensions");
  if (count == 1) return position(s[0], count_data_elements(array));
  requireDimensions(array, count);
  requireInRange(array, count, s);
  if (ryIsSparse(array)) {
    std::uint64_t at = 0;
    *found = sparseFindRow(array, s[0] - 1, s[1] - 1, &at);
    return at;
  }
  size_t element = linear_index(s, array->get_dimensions(), count);
  if (ryGetClassID(array) != rySTRUCT_CLASS) return element;
  // A struct's values are its elements' fields: the element's first one.
  size_t fields = static_cast<size_t>(struct_field_count(array));
  if (fields == 0) throw IndexOutOfBoundsException();
  return field_data_index(0, fields, element);
}

size_t checked_linear_index(ryArray* array, size_t count, const size_t* s) {
  requireList(s);
  requireDimensions(array, count);
  requireInRange(array, count, s);
  if (ryIsSparse(array)) return sparseInsertZeroElement(array, s[0] - 1, s[1] - 1);
  return linear_index(s, array->get_dimensions(), count);
}

size_t checked_linear_index(const ryArray* array, const char* field, size_t count, const size_t* s) {
  requireList(s);
  requireList(field);
  if (dimensionCount(array) == 0) throw IndexOutOfBoundsException("Attempt to index into an empty array");
  int f = ryGetFieldNumber(array, field);
  if (f < 0) throw IndexOutOfBoundsException("Invalid field name");
  size_t fields = static_cast<size_t>(struct_field_count(array));
  if (count == 1) {
    return field_data_index(f, fields, position(s[0], ryGetNumberOfElements(array)));
  }
  requireDimensions(array, count);
  requireInRange(array, count, s);
  return field_data_index(f, fields, linear_index(s, array->get_dimensions(), count));
}
