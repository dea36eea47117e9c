#include "array/native_array_creation.h"

#include "array/array_exceptions.h"
#include "ry/ry.h"

zan::NativeArrayPtr checked_native_array(ryArray* made) {
  if (!made) throw MemoryException();
  return zan::NativeArrayPtr(made);
}

namespace {

ryArray* checked(ryArray* made) { return checked_native_array(made).release(); }

// The dimension rule; `row` holds the {1, d[0]} form of a single dimension.
// False when there is no list to use.
bool dimensionList(size_t& count, const size_t*& dims, size_t (&row)[2]) {
  if (!dims || count == 0) return false;
  if (count == 1) {
    row[0] = 1;
    row[1] = dims[0];
    count = 2;
    dims = row;
  }
  return true;
}

}  // namespace

ryArray* create_native_array::empty(ryClassID id) {
  if (id == ryCELL_CLASS) return checked(ryCreateCellMatrix_730(0, 0));
  if (id == rySTRUCT_CLASS) return checked(ryCreateStructMatrix_730(0, 0, 0, nullptr));
  return checked(ryCreateNumericMatrix_730(0, 0, id, ryREAL));
}

ryArray* create_native_array::numeric(size_t count, const size_t* dims, ryClassID id,
                                      ryComplexity complexity) {
  size_t row[2];
  if (!dimensionList(count, dims, row)) return checked(ryCreateNumericMatrix_730(0, 0, id, complexity));
  return checked(ryCreateNumericArray_730(count, dims, id, complexity));
}

ryArray* create_native_array::chars(size_t count, const size_t* dims) {
  size_t row[2];
  static const size_t none[2] = {0, 0};
  if (!dimensionList(count, dims, row)) return checked(ryCreateCharArray_730(2, none));
  return checked(ryCreateCharArray_730(count, dims));
}

ryArray* create_native_array::logical(size_t count, const size_t* dims) {
  size_t row[2];
  if (!dimensionList(count, dims, row)) return checked(ryCreateLogicalMatrix_730(0, 0));
  return checked(ryCreateLogicalArray_730(count, dims));
}

ryArray* create_native_array::cell(size_t count, const size_t* dims) {
  size_t row[2];
  if (!dimensionList(count, dims, row)) return checked(ryCreateCellMatrix_730(0, 0));
  return checked(ryCreateCellArray_730(count, dims));
}

ryArray* create_native_array::structure(size_t count, const size_t* dims, int fields,
                                        const char** names) {
  size_t row[2];
  if (!dimensionList(count, dims, row)) return checked(ryCreateStructMatrix_730(0, 0, 0, nullptr));
  if (fields < 0 || !names) {
    fields = 0;
    names = nullptr;
  }
  return checked(ryCreateStructArray_730(count, dims, fields, names));
}

// A null result is a failure here too: wrapping it as an empty array would
// report a lost text as success.
ryArray* create_native_array::string(const char* text) {
  return checked(ryCreateString(text ? text : ""));
}

ryArray* create_native_array::char_matrix_from_strings(size_t count, const char** strings) {
  return checked(ryCreateCharMatrixFromStrings_730(count, strings));
}
