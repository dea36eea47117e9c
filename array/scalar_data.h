// One element of a full array, seen as a 1 x 1 array inside its source:
// reads and writes go to the source's element in place.  Every data access
// checks the element's position against the source as it is then, so an
// element of a source whose array was replaced by a smaller one fails
// instead of reaching past the data.
#ifndef ZANQOB_ARRAY_SCALAR_DATA_H
#define ZANQOB_ARRAY_SCALAR_DATA_H

#include <cstddef>
#include <cstdint>
#include <new>

#include "array/array_data.h"
#include "array/array_exceptions.h"
#include "core/pool_allocated.h"

class ScalarData : public ArrayData, private PoolAllocated<ScalarData> {
 public:
  ScalarData(array_data_ref* source, std::uint64_t index, int part);
  ScalarData(const ScalarData& other) = default;

  // A new element from the pool; MemoryException when it yields nothing.
  static ScalarData* make(array_data_ref* source, std::uint64_t index, int part);

  using PoolAllocated<ScalarData>::operator new;
  using PoolAllocated<ScalarData>::operator delete;

  array_ref* shared_copy() override;
  size_t number_of_elements() override;
  size_t number_of_nonzeros() override;
  size_t maximum_nonzeros() override;
  size_t number_of_dimensions() override;
  array_ref* get_dimensions() override;
  bool is_sparse() override;
  array_ref* row_index() override;
  array_ref* column_index() override;
  array_ref* get_const_char(const char* field, size_t count, const size_t* subscripts) override;
  array_ref* get_int(size_t count, const size_t* subscripts) override;
  int set(array_ref* value) override;
  array_ref* real() override;
  array_ref* imag() override;

  size_t number_of_data_elements() override;
  size_t write_index(size_t count, const size_t* subscripts) override;
  size_t field_index(const char* field, size_t count, const size_t* subscripts) override;
  size_t find_index(bool* found, size_t count, const size_t* subscripts) override;
  size_t read_index(size_t count, const size_t* subscripts) override;
  void* real_data() override;
  void* imag_data() override;
  void get_native_array(ryArray** array, int* owned) override;

 protected:
  ~ScalarData() override = default;
  // A new copy of this element (the same kind of element) seen through
  // `part`.
  virtual ScalarData* clone(int part) const;
  // A pooled copy of an element of class T seen through `part`;
  // MemoryException when the pool yields nothing.
  template <class T>
  static T* copy_of(const T& element, int part);
  // The source's data at this element; IndexOutOfBoundsException when the
  // source no longer holds it, null for a missing part.
  void* element_of(void* base);
  // A new 1 x 1 array of class `id` holding the element's bytes, complex
  // when there is an imaginary part; MemoryException when none is made.
  static ryArray* element_copy(ryClassID id, std::size_t size, const void* re, const void* im);

  bool found_ = true;
  std::uint64_t index_;
};

template <class T>
T* ScalarData::copy_of(const T& element, int part) {
  T* copy = new (std::nothrow) T(element);
  if (!copy) throw MemoryException();
  copy->part_ = part;
  return copy;
}

#endif
