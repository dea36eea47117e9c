#include "array/array_factories.h"

#include <utility>

#include "array/array_access.h"
#include "array/array_exceptions.h"
#include "array/array_reference.h"
#include "array/native_array_creation.h"
#include "core/native_array_ptr.h"
#include "ry/ry.h"
#include "sparse/sparse_construction.h"

namespace {

template <class Factory>
Factory* instanceOf() {
  static Factory* instance = new Factory;
  return instance;
}

array_ref* handleOver(ryArray* made) { return ArrayRef::adopt(zan::NativeArrayPtr(made)); }

// A sparse maker's result: a missing one is a failure, never an empty array.
array_ref* sparseResult(ryArray* made) {
  if (!made) throw MemoryException();
  return handleOver(made);
}

template <class T>
ryClassID classOf();
template <> ryClassID classOf<ryDouble>() { return ryDOUBLE_CLASS; }
template <> ryClassID classOf<rySingle>() { return rySINGLE_CLASS; }
template <> ryClassID classOf<ryInt8>() { return ryINT8_CLASS; }
template <> ryClassID classOf<ryUint8>() { return ryUINT8_CLASS; }
template <> ryClassID classOf<ryInt16>() { return ryINT16_CLASS; }
template <> ryClassID classOf<ryUint16>() { return ryUINT16_CLASS; }
template <> ryClassID classOf<ryInt32>() { return ryINT32_CLASS; }
template <> ryClassID classOf<ryUint32>() { return ryUINT32_CLASS; }
template <> ryClassID classOf<ryInt64>() { return ryINT64_CLASS; }
template <> ryClassID classOf<ryUint64>() { return ryUINT64_CLASS; }

const size_t kScalarDims[2] = {1, 1};

bool holdsFunctionHandle(const ryArray* array) {
  ryClassID id = ryGetClassID(array);
  if (id == ryFUNCTION_CLASS) return true;
  if (id != ryCELL_CLASS && id != rySTRUCT_CLASS) return false;
  size_t slots = ryGetNumberOfElements(array);
  if (id == rySTRUCT_CLASS) slots *= static_cast<size_t>(ryGetNumberOfFields(array));
  for (size_t i = 0; i < slots; ++i) {
    if (holdsFunctionHandle(ryGetCell_730(array, i))) return true;
  }
  return false;
}

}  // namespace

ryArray* serialized_bytes(const ryArray* array) {
  ryArray* bytes = rySerialize(array);
  if (bytes) return bytes;
  if (holdsFunctionHandle(array)) throw ArrayConvertException(ryUINT8_CLASS, ryGetClassID(array));
  throw MemoryException();
}

// --- array_factory

array_factory* array_factory::get_instance() { return instanceOf<array_factory>(); }

array_ref* array_factory::create_empty(ryClassID id) { return handleOver(create_native_array::empty(id)); }

array_ref* array_factory::wrap(ryArray* array) { return handleOver(array); }

array_ref* array_factory::wrap_native_array(ryArray* array) {
  if (!array) return get_instance()->create_empty(ryUNKNOWN_CLASS);
  ryClassID id = array->class_id();
  switch (id) {
    case ryUNKNOWN_CLASS:
    case ryVOID_CLASS:
    case ryFUNCTION_CLASS:
    case ryOPAQUE_CLASS:
    case ryOBJECT_CLASS:
      return get_instance()->wrap(array);
    case ryCELL_CLASS:
      return cell_array_factory::get_instance()->wrap(array);
    case rySTRUCT_CLASS:
      return struct_array_factory::get_instance()->wrap(array);
    case ryLOGICAL_CLASS:
      return logical_array_factory::get_instance()->wrap(array);
    case ryCHAR_CLASS:
      return char_array_factory::get_instance()->wrap(array);
    default:
      if (!places(array)) return nullptr;
      if (id >= ryDOUBLE_CLASS && id <= ryUINT64_CLASS) return numeric_array_factory::get_instance()->wrap(array);
      return get_instance()->wrap(array);
  }
}

array_ref* array_factory::wrap_held(zan::NativeArrayPtr array) {
  ryArray* raw = array.release();
  array_ref* handle = wrap_native_array(raw);
  if (!handle) ryDestroyArray(raw);
  return handle;
}

bool array_factory::places(const ryArray* array) {
  ryClassID id = array->class_id();
  if (id >= ryUNKNOWN_CLASS && id <= ryUINT64_CLASS) return true;
  if (id == ryFUNCTION_CLASS || id == ryOPAQUE_CLASS || id == ryOBJECT_CLASS) return true;
  return array->class_tag() == ryOPAQUE_CLASS;
}

array_ref* array_factory::serialize_array(array_ref* array) {
  if (!array) throw NullPointerException("Invalid input");
  ArrayAccess access(array);
  zan::NativeArrayPtr empty;
  const ryArray* source = access.array();
  if (!source) {
    empty.reset(create_native_array::empty(ryUNKNOWN_CLASS));
    source = empty.get();
  }
  return wrap_native_array(serialized_bytes(source));
}

// The byte count is what the array holds, never more: a 0 x N array holds
// none.  Bytes that hold no array are refused, not read as an empty one.
array_ref* array_factory::deserialize_array(array_ref* bytes) {
  if (!bytes) throw NullPointerException("Invalid input");
  ryClassID id = bytes->classID();
  if (id != ryUINT8_CLASS) throw TypeMismatchException(ryUINT8_CLASS, id);
  ArrayAccess access(bytes);
  const ryArray* source = access.array();
  size_t held = ryGetNumberOfElements(source);
  size_t count = ryGetN(source);
  if (count > held) count = held;
  if (count == 0) return wrap_native_array(nullptr);
  zan::NativeArrayPtr rebuilt(ryDeserialize(ryGetData(source), count));
  if (!rebuilt) throw IllegalArgumentException("Invalid argument");
  array_ref* handle = wrap_held(std::move(rebuilt));
  if (!handle) throw IllegalArgumentException("Invalid argument");
  return handle;
}

// --- numeric_array_factory

numeric_array_factory* numeric_array_factory::get_instance() {
  return instanceOf<numeric_array_factory>();
}

array_ref* numeric_array_factory::wrap(ryArray* array) { return handleOver(array); }

array_ref* numeric_array_factory::create_empty(ryClassID id) {
  return handleOver(create_native_array::empty(id));
}

array_ref* numeric_array_factory::create_scalar(ryClassID id, ryComplexity complexity) {
  return handleOver(create_native_array::numeric(2, kScalarDims, id, complexity));
}

template <class T>
array_ref* numeric_array_factory::create_scalar(T re) {
  zan::NativeArrayPtr a(create_native_array::numeric(2, kScalarDims, classOf<T>(), ryREAL));
  *static_cast<T*>(ryGetData(a.get())) = re;
  return ArrayRef::adopt(std::move(a));
}

template <class T>
array_ref* numeric_array_factory::create_scalar(T re, T im) {
  zan::NativeArrayPtr a(create_native_array::numeric(2, kScalarDims, classOf<T>(), ryCOMPLEX));
  *static_cast<T*>(ryGetData(a.get())) = re;
  *static_cast<T*>(ryGetImagData(a.get())) = im;
  return ArrayRef::adopt(std::move(a));
}

#define ZAN_SCALAR_MAKERS(T)                                              \
  template array_ref* numeric_array_factory::create_scalar<T>(T);         \
  template array_ref* numeric_array_factory::create_scalar<T>(T, T);
ZAN_SCALAR_MAKERS(ryDouble)
ZAN_SCALAR_MAKERS(rySingle)
ZAN_SCALAR_MAKERS(ryInt8)
ZAN_SCALAR_MAKERS(ryUint8)
ZAN_SCALAR_MAKERS(ryInt16)
ZAN_SCALAR_MAKERS(ryUint16)
ZAN_SCALAR_MAKERS(ryInt32)
ZAN_SCALAR_MAKERS(ryUint32)
ZAN_SCALAR_MAKERS(ryInt64)
ZAN_SCALAR_MAKERS(ryUint64)
#undef ZAN_SCALAR_MAKERS

array_ref* numeric_array_factory::create_matrix(size_t rows, size_t cols, ryClassID id,
                                                ryComplexity complexity) {
  const size_t dims[2] = {rows, cols};
  return handleOver(create_native_array::numeric(2, dims, id, complexity));
}

array_ref* numeric_array_factory::create_array(size_t count, const size_t* dims, ryClassID id,
                                               ryComplexity complexity) {
  return handleOver(create_native_array::numeric(count, dims, id, complexity));
}

array_ref* numeric_array_factory::create_sparse(size_t rowCount, const size_t* rows,
                                                size_t columnCount, const size_t* columns,
                                                size_t valueCount, const ryDouble* realValues,
                                                const ryDouble* imagValues, size_t m, size_t n,
                                                size_t nzmax, ryClassID id,
                                                ryComplexity complexity) {
  return sparseResult(createSparse(rowCount, rows, columnCount, columns, id, valueCount, realValues,
                                   imagValues, m, n, nzmax, complexity));
}

array_ref* numeric_array_factory::create_sparse_infer_rows_cols(
    size_t rowCount, const size_t* rows, size_t columnCount, const size_t* columns,
    size_t valueCount, const ryDouble* realValues, const ryDouble* imagValues, size_t nzmax,
    ryClassID id, ryComplexity complexity) {
  return sparseResult(createSparseInferRowsCols(rowCount, rows, columnCount, columns, id, valueCount,
                                                realValues, imagValues, nzmax, complexity));
}

// --- logical_array_factory

logical_array_factory* logical_array_factory::get_instance() {
  return instanceOf<logical_array_factory>();
}

array_ref* logical_array_factory::wrap(ryArray* array) { return handleOver(array); }

array_ref* logical_array_factory::create_empty() {
  return handleOver(create_native_array::empty(ryLOGICAL_CLASS));
}

array_ref* logical_array_factory::create_scalar(ryLogical value) {
  zan::NativeArrayPtr a(create_native_array::logical(2, kScalarDims));
  *ryGetLogicals(a.get()) = value;
  return ArrayRef::adopt(std::move(a));
}

array_ref* logical_array_factory::create_matrix(size_t rows, size_t cols) {
  const size_t dims[2] = {rows, cols};
  return handleOver(create_native_array::logical(2, dims));
}

array_ref* logical_array_factory::create_array(size_t count, const size_t* dims) {
  return handleOver(create_native_array::logical(count, dims));
}

array_ref* logical_array_factory::create_sparse(size_t rowCount, const size_t* rows,
                                                size_t columnCount, const size_t* columns,
                                                size_t valueCount, const ryLogical* values,
                                                size_t m, size_t n, size_t nzmax) {
  return sparseResult(createSparse(rowCount, rows, columnCount, columns, ryLOGICAL_CLASS, valueCount,
                                   values, nullptr, m, n, nzmax, ryREAL));
}

array_ref* logical_array_factory::create_sparse_infer_rows_cols(size_t rowCount, const size_t* rows,
                                                                size_t columnCount,
                                                                const size_t* columns,
                                                                size_t valueCount,
                                                                const ryLogical* values,
                                                                size_t nzmax) {
  return sparseResult(createSparseInferRowsCols(rowCount, rows, columnCount, columns, ryLOGICAL_CLASS,
                                                valueCount, values, nullptr, nzmax, ryREAL));
}

// --- char_array_factory

char_array_factory* char_array_factory::get_instance() { return instanceOf<char_array_factory>(); }

array_ref* char_array_factory::wrap(ryArray* array) { return handleOver(array); }

array_ref* char_array_factory::create_empty() { return handleOver(create_native_array::empty(ryCHAR_CLASS)); }

array_ref* char_array_factory::create_scalar(ryChar value) {
  zan::NativeArrayPtr a(create_native_array::chars(2, kScalarDims));
  *ryGetChars(a.get()) = value;
  return ArrayRef::adopt(std::move(a));
}

array_ref* char_array_factory::create_matrix(size_t rows, size_t cols) {
  const size_t dims[2] = {rows, cols};
  return handleOver(create_native_array::chars(2, dims));
}

array_ref* char_array_factory::create_matrix_from_strings(size_t count, const char** strings) {
  if (!strings && count) throw NullPointerException("Invalid input");
  return handleOver(create_native_array::char_matrix_from_strings(count, strings));
}

array_ref* char_array_factory::create_array(size_t count, const size_t* dims) {
  return handleOver(create_native_array::chars(count, dims));
}

array_ref* char_array_factory::create_string(const char* text) {
  return handleOver(create_native_array::string(text));
}

// --- cell_array_factory

cell_array_factory* cell_array_factory::get_instance() { return instanceOf<cell_array_factory>(); }

array_ref* cell_array_factory::wrap(ryArray* array) { return handleOver(array); }

array_ref* cell_array_factory::create_empty() { return handleOver(create_native_array::empty(ryCELL_CLASS)); }

array_ref* cell_array_factory::create_matrix(size_t rows, size_t cols) {
  const size_t dims[2] = {rows, cols};
  return handleOver(create_native_array::cell(2, dims));
}

array_ref* cell_array_factory::create_array(size_t count, const size_t* dims) {
  return handleOver(create_native_array::cell(count, dims));
}

// --- struct_array_factory

struct_array_factory* struct_array_factory::get_instance() {
  return instanceOf<struct_array_factory>();
}

array_ref* struct_array_factory::wrap(ryArray* array) { return handleOver(array); }

array_ref* struct_array_factory::create_empty() {
  return handleOver(create_native_array::empty(rySTRUCT_CLASS));
}

array_ref* struct_array_factory::create_matrix(size_t rows, size_t cols, int fields,
                                               const char** names) {
  const size_t dims[2] = {rows, cols};
  return handleOver(create_native_array::structure(2, dims, fields, names));
}

array_ref* struct_array_factory::create_array(size_t count, const size_t* dims, int fields,
                                              const char** names) {
  return handleOver(create_native_array::structure(count, dims, fields, names));
}
