// The library's own element-level side of every array handle.  Hosts never
// see it; the typed converters, the views and native-array access reach an
// array_ref's data through it by a cross-cast.  It is the same object as the
// array_ref side: the first operations, which it declares itself, do what
// the array_ref operations of those names do.  Data indices are 0-based
// positions among the stored values; subscripts are 1-based.
#ifndef ZANQOB_ARRAY_ARRAY_DATA_REF_H
#define ZANQOB_ARRAY_ARRAY_DATA_REF_H

#include <cstddef>

#include "ry/types.h"

class array_data_ref {
 public:
  virtual ~array_data_ref() {}
  virtual int addref() = 0;
  virtual int release() = 0;
  virtual ryClassID classID() = 0;
  virtual size_t element_size() = 0;
  // Stored values: the elements of a full array, the non-zeros of a sparse
  // one, elements times fields of a struct, 1 for an element view.
  virtual size_t number_of_data_elements() = 0;
  virtual bool is_numeric() = 0;
  virtual bool is_complex() = 0;
  virtual bool is_sparse() = 0;
  // Where a value for the subscripts is written (a sparse array makes room).
  virtual size_t write_index(size_t count, const size_t* subscripts) = 0;
  // The named field of the struct element at the subscripts.
  virtual size_t field_index(const char* field, size_t count, const size_t* subscripts) = 0;
  // Where the element is read; *found is false when a sparse array stores
  // none there.
  virtual size_t find_index(bool* found, size_t count, const size_t* subscripts) = 0;
  virtual size_t read_index(size_t count, const size_t* subscripts) = 0;
  virtual void* real_data() = 0;
  // Null when there is no imaginary part.
  virtual void* imag_data() = 0;
  virtual void* read_data() = 0;
  virtual void* write_data() = 0;
  // The native array holding the data; *owned non-zero when it was made for
  // this call and is the caller's to destroy.
  virtual void get_native_array(ryArray** array, int* owned) = 0;
};

#endif
