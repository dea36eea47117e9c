// The hosts' creation entry points: each a thin shell in the entry frame
// around one factory operation.
#include "array/array_factories.h"
#include "array/entry_frame.h"
#include "zanqob/array_creation.h"

namespace {

bool isNumericClass(ryClassID id) { return id >= ryDOUBLE_CLASS && id <= ryUINT64_CLASS; }

template <class T>
int scalarEntry(array_ref** out, T re, T im, ryComplexity complexity) {
  return zan::arrayEntry(out, [&] {
    auto* f = numeric_array_factory::get_instance();
    return complexity == ryREAL ? f->create_scalar(re) : f->create_scalar(re, im);
  });
}

void requireDoubleSparse(ryClassID id) {
  if (id != ryDOUBLE_CLASS) throw SparseNotSupportedException(id);
}

}  // namespace

extern "C" {

ZANQOB_API int zanGetEmptyArray(array_ref** out, ryClassID id) noexcept {
  return zan::arrayEntry(out, [&] {
    if (isNumericClass(id)) return numeric_array_factory::get_instance()->create_empty(id);
    switch (id) {
      case ryLOGICAL_CLASS: return logical_array_factory::get_instance()->create_empty();
      case ryCHAR_CLASS: return char_array_factory::get_instance()->create_empty();
      case ryCELL_CLASS: return cell_array_factory::get_instance()->create_empty();
      case rySTRUCT_CLASS: return struct_array_factory::get_instance()->create_empty();
      default: return array_factory::get_instance()->create_empty(id);
    }
  });
}

ZANQOB_API int zanGetMatrix(array_ref** out, size_t rows, size_t cols, ryClassID id,
                            ryComplexity complexity) noexcept {
  return zan::arrayEntry(out, [&] {
    if (isNumericClass(id)) return numeric_array_factory::get_instance()->create_matrix(rows, cols, id, complexity);
    switch (id) {
      case ryLOGICAL_CLASS: return logical_array_factory::get_instance()->create_matrix(rows, cols);
      case ryCHAR_CLASS: return char_array_factory::get_instance()->create_matrix(rows, cols);
      case ryCELL_CLASS: return cell_array_factory::get_instance()->create_matrix(rows, cols);
      case rySTRUCT_CLASS: return struct_array_factory::get_instance()->create_matrix(rows, cols, 0, nullptr);
      default: return array_factory::get_instance()->create_empty(id);
    }
  });
}

ZANQOB_API int zanGetArray(array_ref** out, size_t count, const size_t* dims, ryClassID id,
                           ryComplexity complexity) noexcept {
  return zan::arrayEntry(out, [&] {
    if (isNumericClass(id)) return numeric_array_factory::get_instance()->create_array(count, dims, id, complexity);
    switch (id) {
      case ryLOGICAL_CLASS: return logical_array_factory::get_instance()->create_array(count, dims);
      case ryCHAR_CLASS: return char_array_factory::get_instance()->create_array(count, dims);
      case ryCELL_CLASS: return cell_array_factory::get_instance()->create_array(count, dims);
      case rySTRUCT_CLASS: return struct_array_factory::get_instance()->create_array(count, dims, 0, nullptr);
      default: return array_factory::get_instance()->create_empty(id);
    }
  });
}

ZANQOB_API int zanGetNumericMatrix(array_ref** out, size_t rows, size_t cols, ryClassID id,
                                   ryComplexity complexity) noexcept {
  return zan::arrayEntry(out, [&] {
    return numeric_array_factory::get_instance()->create_matrix(rows, cols, id, complexity);
  });
}

ZANQOB_API int zanGetNumericArray(array_ref** out, size_t count, const size_t* dims, ryClassID id,
                                  ryComplexity complexity) noexcept {
  return zan::arrayEntry(out, [&] {
    return numeric_array_factory::get_instance()->create_array(count, dims, id, complexity);
  });
}

#define ZAN_SCALAR_ENTRY(name, T)                                                          \
  ZANQOB_API int zanGetScalar##name(array_ref** out, T re, T im, ryComplexity c) noexcept { \
    return scalarEntry<T>(out, re, im, c);                                                 \
  }
ZAN_SCALAR_ENTRY(Double, ryDouble)
ZAN_SCALAR_ENTRY(Single, rySingle)
ZAN_SCALAR_ENTRY(Int8, ryInt8)
ZAN_SCALAR_ENTRY(Uint8, ryUint8)
ZAN_SCALAR_ENTRY(Int16, ryInt16)
ZAN_SCALAR_ENTRY(Uint16, ryUint16)
ZAN_SCALAR_ENTRY(Int32, ryInt32)
ZAN_SCALAR_ENTRY(Uint32, ryUint32)
ZAN_SCALAR_ENTRY(Int64, ryInt64)
ZAN_SCALAR_ENTRY(Uint64, ryUint64)
#undef ZAN_SCALAR_ENTRY

ZANQOB_API int zanGetCharMatrix(array_ref** out, size_t rows, size_t cols) noexcept {
  return zan::arrayEntry(out, [&] { return char_array_factory::get_instance()->create_matrix(rows, cols); });
}

ZANQOB_API int zanGetCharArray(array_ref** out, size_t count, const size_t* dims) noexcept {
  return zan::arrayEntry(out, [&] { return char_array_factory::get_instance()->create_array(count, dims); });
}

ZANQOB_API int zanGetScalarChar(array_ref** out, ryChar value) noexcept {
  return zan::arrayEntry(out, [&] { return char_array_factory::get_instance()->create_scalar(value); });
}

ZANQOB_API int zanGetString(array_ref** out, const char* text) noexcept {
  return zan::arrayEntry(out, [&] { return char_array_factory::get_instance()->create_string(text); });
}

ZANQOB_API int zanGetCharMatrixFromStrings(array_ref** out, size_t count, const char** strings) noexcept {
  return zan::arrayEntry(out, [&] {
    return char_array_factory::get_instance()->create_matrix_from_strings(count, strings);
  });
}

ZANQOB_API int zanGetLogicalMatrix(array_ref** out, size_t rows, size_t cols) noexcept {
  return zan::arrayEntry(out, [&] { return logical_array_factory::get_instance()->create_matrix(rows, cols); });
}

ZANQOB_API int zanGetLogicalArray(array_ref** out, size_t count, const size_t* dims) noexcept {
  return zan::arrayEntry(out, [&] { return logical_array_factory::get_instance()->create_array(count, dims); });
}

ZANQOB_API int zanGetScalarLogical(array_ref** out, ryLogical value) noexcept {
  return zan::arrayEntry(out, [&] { return logical_array_factory::get_instance()->create_scalar(value); });
}

ZANQOB_API int zanGetCellMatrix(array_ref** out, size_t rows, size_t cols) noexcept {
  return zan::arrayEntry(out, [&] { return cell_array_factory::get_instance()->create_matrix(rows, cols); });
}

ZANQOB_API int zanGetCellArray(array_ref** out, size_t count, const size_t* dims) noexcept {
  return zan::arrayEntry(out, [&] { return cell_array_factory::get_instance()->create_array(count, dims); });
}

ZANQOB_API int zanGetStructMatrix(array_ref** out, size_t rows, size_t cols, int fields,
                                  const char** names) noexcept {
  return zan::arrayEntry(out, [&] {
    return struct_array_factory::get_instance()->create_matrix(rows, cols, fields, names);
  });
}

ZANQOB_API int zanGetStructArray(array_ref** out, size_t count, const size_t* dims, int fields,
                                 const char** names) noexcept {
  return zan::arrayEntry(out, [&] {
    return struct_array_factory::get_instance()->create_array(count, dims, fields, names);
  });
}

ZANQOB_API int zanGetLogicalSparse(array_ref** out, size_t rowCount, const size_t* rows,
                                   size_t columnCount, const size_t* columns, size_t valueCount,
                                   const ryLogical* values, size_t m, size_t n, size_t nzmax) noexcept {
  return zan::arrayEntry(out, [&] {
    return logical_array_factory::get_instance()->create_sparse(rowCount, rows, columnCount, columns,
                                                                valueCount, values, m, n, nzmax);
  });
}

ZANQOB_API int zanGetLogicalSparseInferRowsCols(array_ref** out, size_t rowCount, const size_t* rows,
                                                size_t columnCount, const size_t* columns,
                                                size_t valueCount, const ryLogical* values,
                                                size_t nzmax) noexcept {
  return zan::arrayEntry(out, [&] {
    return logical_array_factory::get_instance()->create_sparse_infer_rows_cols(
        rowCount, rows, columnCount, columns, valueCount, values, nzmax);
  });
}

ZANQOB_API int zanGetNumericSparse(array_ref** out, size_t rowCount, const size_t* rows,
                                   size_t columnCount, const size_t* columns, size_t valueCount,
                                   const ryDouble* realValues, const ryDouble* imagValues, size_t m,
                                   size_t n, size_t nzmax, ryClassID id, ryComplexity complexity) noexcept {
  return zan::arrayEntry(out, [&] {
    requireDoubleSparse(id);
    return numeric_array_factory::get_instance()->create_sparse(rowCount, rows, columnCount, columns,
                                                                valueCount, realValues, imagValues,
                                                                m, n, nzmax, ryDOUBLE_CLASS, complexity);
  });
}

ZANQOB_API int zanGetNumericSparseInferRowsCols(array_ref** out, size_t rowCount, const size_t* rows,
                                                size_t columnCount, const size_t* columns,
                                                size_t valueCount, const ryDouble* realValues,
                                                const ryDouble* imagValues, size_t nzmax,
                                                ryClassID id, ryComplexity complexity) noexcept {
  return zan::arrayEntry(out, [&] {
    requireDoubleSparse(id);
    return numeric_array_factory::get_instance()->create_sparse_infer_rows_cols(
        rowCount, rows, columnCount, columns, valueCount, realValues, imagValues, nzmax,
        ryDOUBLE_CLASS, complexity);
  });
}

ZANQOB_API int zanDeserializeArray(array_ref** out, array_ref** bytes) noexcept {
  return zan::arrayEntry(out, [&] {
    if (!bytes || !*bytes) throw NullPointerException("Invalid input");
    return array_factory::deserialize_array(*bytes);
  });
}

}  // extern "C"
