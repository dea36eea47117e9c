// The factories that give every array handle its birth: each makes new
// native arrays of one kind and returns them in a new ArrayRef that owns
// them, with one reference for the caller.  One process-wide instance each,
// made on first use under the caller's global runtime lock and never
// destroyed.  Nothing is caught here: a native array that cannot be made is
// MemoryException "Memory allocation error".
#ifndef ZANQOB_ARRAY_ARRAY_FACTORIES_H
#define ZANQOB_ARRAY_ARRAY_FACTORIES_H

#include <cstddef>

#include "core/native_array_ptr.h"
#include "ry/types.h"
#include "zanqob/array_ref.h"

class array_factory {
 public:
  virtual ~array_factory() = default;
  static array_factory* get_instance();

  array_ref* create_empty(ryClassID id);
  array_ref* wrap(ryArray* array);

  // The handle of a native array, taking it over, also when the handle
  // cannot be made (the array is then destroyed); a null array gives the
  // empty 0 x 0 array of class 0.  A class id that no factory serves gives
  // null, the array staying with the caller.
  static array_ref* wrap_native_array(ryArray* array);
  // As wrap_native_array for an array the caller holds: the holder gives it
  // up before the handle is made, and a class no factory serves gives null
  // with the array destroyed.
  static array_ref* wrap_held(zan::NativeArrayPtr array);
  // Whether some factory serves the class of a non-null array.
  static bool places(const ryArray* array);
  // A new uint8 row of the serialised form of the handle's array.
  static array_ref* serialize_array(array_ref* array);
  // The array that a uint8 array of serialised bytes holds.
  static array_ref* deserialize_array(array_ref* bytes);
};

class numeric_array_factory {
 public:
  virtual ~numeric_array_factory() = default;
  static numeric_array_factory* get_instance();

  array_ref* wrap(ryArray* array);
  array_ref* create_empty(ryClassID id);
  array_ref* create_scalar(ryClassID id, ryComplexity complexity);
  template <class T>
  array_ref* create_scalar(T re);
  template <class T>
  array_ref* create_scalar(T re, T im);
  array_ref* create_matrix(size_t rows, size_t cols, ryClassID id, ryComplexity complexity);
  array_ref* create_array(size_t count, const size_t* dims, ryClassID id, ryComplexity complexity);
  array_ref* create_sparse(size_t rowCount, const size_t* rows, size_t columnCount,
                           const size_t* columns, size_t valueCount, const ryDouble* realValues,
                           const ryDouble* imagValues, size_t m, size_t n, size_t nzmax,
                           ryClassID id, ryComplexity complexity);
  array_ref* create_sparse_infer_rows_cols(size_t rowCount, const size_t* rows,
                                           size_t columnCount, const size_t* columns,
                                           size_t valueCount, const ryDouble* realValues,
                                           const ryDouble* imagValues, size_t nzmax, ryClassID id,
                                           ryComplexity complexity);
};

class logical_array_factory {
 public:
  virtual ~logical_array_factory() = default;
  static logical_array_factory* get_instance();

  array_ref* wrap(ryArray* array);
  array_ref* create_empty();
  array_ref* create_scalar(ryLogical value);
  array_ref* create_matrix(size_t rows, size_t cols);
  array_ref* create_array(size_t count, const size_t* dims);
  array_ref* create_sparse(size_t rowCount, const size_t* rows, size_t columnCount,
                           const size_t* columns, size_t valueCount, const ryLogical* values,
                           size_t m, size_t n, size_t nzmax);
  array_ref* create_sparse_infer_rows_cols(size_t rowCount, const size_t* rows,
                                           size_t columnCount, const size_t* columns,
                                           size_t valueCount, const ryLogical* values,
                                           size_t nzmax);
};

class char_array_factory {
 public:
  virtual ~char_array_factory() = default;
  static char_array_factory* get_instance();

  array_ref* wrap(ryArray* array);
  array_ref* create_empty();
  array_ref* create_scalar(ryChar value);
  array_ref* create_matrix(size_t rows, size_t cols);
  // One row per text; a null entry is an empty row.  A null list with a
  // non-zero count: NullPointerException "Invalid input".
  array_ref* create_matrix_from_strings(size_t count, const char** strings);
  array_ref* create_array(size_t count, const size_t* dims);
  // A null text is "".
  array_ref* create_string(const char* text);
};

class cell_array_factory {
 public:
  virtual ~cell_array_factory() = default;
  static cell_array_factory* get_instance();

  array_ref* wrap(ryArray* array);
  array_ref* create_empty();
  array_ref* create_matrix(size_t rows, size_t cols);
  array_ref* create_array(size_t count, const size_t* dims);
};

class struct_array_factory {
 public:
  virtual ~struct_array_factory() = default;
  static struct_array_factory* get_instance();

  array_ref* wrap(ryArray* array);
  array_ref* create_empty();
  array_ref* create_matrix(size_t rows, size_t cols, int fields, const char** names);
  array_ref* create_array(size_t count, const size_t* dims, int fields, const char** names);
};

// The plain serialised form of a native array as a new uint8 row.  An array
// holding a function handle has none: ArrayConvertException to "uint8";
// any other failure is MemoryException.
ryArray* serialized_bytes(const ryArray* array);

#endif
