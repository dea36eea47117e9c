// The array handle that owns one native array: what the factories, the
// creation entry points and the copying operations hand to a host.  Its
// operations take the global runtime lock and turn failures into the
// calling thread's last error.  A handle whose native array was detached
// answers as the empty 0 x 0 array of class 0.
#ifndef ZANQOB_ARRAY_ARRAY_REFERENCE_H
#define ZANQOB_ARRAY_ARRAY_REFERENCE_H

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "array/array_data_ref.h"
#include "core/native_array_ptr.h"
#include "core/pool_allocated.h"
#include "core/reference_count.h"
#include "zanqob/array_ref.h"

class ArrayRef : public array_ref, public array_data_ref, public PoolAllocated<ArrayRef> {
 public:
  // A null array is replaced by a new empty one of class 0.  With
  // `duplicate` the handle holds a deep copy and the caller keeps its array;
  // otherwise it takes the array over.  MemoryException when an array cannot
  // be made (the caller's array is then still the caller's).
  ArrayRef(ryArray* array, bool duplicate);
  // Holds a deep copy of the other's array.
  ArrayRef(const ArrayRef& other);
  ArrayRef& operator=(const ArrayRef&) = delete;

  // A new handle with one reference taking the array over; MemoryException
  // when the pool has no block for it, the array then destroyed.
  static ArrayRef* adopt(zan::NativeArrayPtr array);
  // As adopt, but a failure leaves the array with the caller.
  static ArrayRef* take(ryArray* array);

  int addref() override;
  int release() override;
  ryClassID classID() override;
  array_ref* deep_copy() override;
  void detach() override;
  array_ref* shared_copy() override;
  array_ref* serialize() override;
  size_t element_size() override;
  size_t number_of_elements() override;
  size_t number_of_nonzeros() override;
  size_t maximum_nonzeros() override;
  size_t number_of_dimensions() override;
  array_ref* get_dimensions() override;
  int number_of_fields() override;
  char_buffer* get_field_name(int index) override;
  bool is_empty() override;
  bool is_sparse() override;
  bool is_numeric() override;
  bool is_complex() override;
  int make_complex() override;
  bool equals(array_ref* other) override;
  int compare_to(array_ref* other) override;
  int hash_code() override;
  char_buffer* to_string() override;
  array_ref* row_index() override;
  array_ref* column_index() override;
  array_ref* get_const_char(const char* field, size_t count, const size_t* subscripts) override;
  array_ref* get_int(size_t count, const size_t* subscripts) override;
  array_ref* getV_const_char(const char* field, size_t count, va_list subscripts) override;
  array_ref* getV_int(size_t count, va_list subscripts) override;
  int set(array_ref* value) override;
  array_ref* real() override;
  array_ref* imag() override;
  int get_numeric_ryUint64(ryUint64* buffer, size_t length) override;
  int get_numeric_ryInt64(ryInt64* buffer, size_t length) override;
  int get_numeric_ryUint32(ryUint32* buffer, size_t length) override;
  int get_numeric_ryInt32(ryInt32* buffer, size_t length) override;
  int get_numeric_ryUint16(ryUint16* buffer, size_t length) override;
  int get_numeric_ryInt16(ryInt16* buffer, size_t length) override;
  int get_numeric_ryUint8(ryUint8* buffer, size_t length) override;
  int get_numeric_ryInt8(ryInt8* buffer, size_t length) override;
  int get_numeric_rySingle(rySingle* buffer, size_t length) override;
  int get_numeric_ryDouble(ryDouble* buffer, size_t length) override;
  int get_char(ryChar* buffer, size_t length) override;
  int get_logical(ryLogical* buffer, size_t length) override;
  int set_numeric_ryUint64(const ryUint64* buffer, size_t length) override;
  int set_numeric_ryInt64(const ryInt64* buffer, size_t length) override;
  int set_numeric_ryUint32(const ryUint32* buffer, size_t length) override;
  int set_numeric_ryInt32(const ryInt32* buffer, size_t length) override;
  int set_numeric_ryUint16(const ryUint16* buffer, size_t length) override;
  int set_numeric_ryInt16(const ryInt16* buffer, size_t length) override;
  int set_numeric_ryUint8(const ryUint8* buffer, size_t length) override;
  int set_numeric_ryInt8(const ryInt8* buffer, size_t length) override;
  int set_numeric_rySingle(const rySingle* buffer, size_t length) override;
  int set_numeric_ryDouble(const ryDouble* buffer, size_t length) override;
  int set_char(const ryChar* buffer, size_t length) override;
  int set_logical(const ryLogical* buffer, size_t length) override;
  // The native array the handle works on (null after detach); no lock.
  virtual ryArray* native_array();

  // The data side.  The index operations and data pointers take no lock:
  // their callers hold it and guard themselves.
  size_t number_of_data_elements() override;
  size_t write_index(size_t count, const size_t* subscripts) override;
  size_t field_index(const char* field, size_t count, const size_t* subscripts) override;
  size_t find_index(bool* found, size_t count, const size_t* subscripts) override;
  size_t read_index(size_t count, const size_t* subscripts) override;
  void* real_data() override;
  void* imag_data() override;
  void* read_data() override;
  void* write_data() override;
  void get_native_array(ryArray** array, int* owned) override;

 protected:
  // Native array null, count 1: the first step of derived handles.
  ArrayRef() = default;
  ~ArrayRef() override;

  ryArray* native_ = nullptr;

 private:
  zan::ReferenceCount refs_{1};
};

// Destroys a native array; one of the opaque tag while the runtime uses the
// Java VM is destroyed with the thread attached.  A failed attachment
// throws and leaves the array alive.
void destroy_native_array(ryArray* array);

#endif
