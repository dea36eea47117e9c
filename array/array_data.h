// A view of one part of another array object, its source: reads and writes
// go to the source's data in place, through the source's data side, and are
// checked against the source as it is at that moment, so a source whose
// array was replaced is never read past its data.  The view holds one
// reference on its source.  A detached view answers every operation but
// addref and release with its failure value and "Null Pointer".
#ifndef ZANQOB_ARRAY_ARRAY_DATA_H
#define ZANQOB_ARRAY_ARRAY_DATA_H

#include <cstddef>

#include "array/array_data_ref.h"
#include "core/pool_allocated.h"
#include "core/reference_count.h"
#include "zanqob/array_ref.h"

class ArrayData : public array_ref, public array_data_ref, public PoolAllocated<ArrayData> {
 public:
  enum Part : int { both = 0, real_part = 1, imag_part = 2 };

  // One reference added to the source.
  ArrayData(array_data_ref* source, int part = real_part);
  ArrayData(const ArrayData& other);
  ArrayData& operator=(const ArrayData&) = delete;

  // A new view from the pool; MemoryException when it yields nothing.
  static ArrayData* make(array_data_ref* source, int part);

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
  ~ArrayData() override;

  // The source's sides; NullPointerException once detached.
  array_data_ref& source() const;
  array_ref& source_handle() const;

  int part_;

 private:
  array_data_ref* source_;
  array_ref* handle_;
  zan::ReferenceCount refs_{1};
};

#endif
