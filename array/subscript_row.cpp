#include "array/subscript_row.h"

#include <cstdint>

#include "array/native_array_counts.h"
#include "array/native_array_creation.h"
#include "ry/ry.h"

zan::NativeArrayPtr subscript_row(const ryArray* array, size_t dimension, size_t n) {
  zan::NativeArrayPtr row = checked_native_array(ryCreateNumericMatrix_730(1, n, ryUINT64_CLASS, ryREAL));
  extract_subscripts(array, dimension, static_cast<std::uint64_t*>(ryGetData(row.get())), n);
  return row;
}
