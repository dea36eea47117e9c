/* Array handle of the C++ array interface: a reference-counted object over
 * one array.  Subscripts are 1-based.  The order of the 55 operations
 * continues that of ref_count_obj and is part of the exported interface:
 * hosts built against it reach them by position, so they are never
 * reordered and nothing is inserted between them.
 *
 * Every operation has two exports of identical behaviour, array_ref_<op> and
 * array_handle_<op>, taking the handle first.  A failure leaves the calling
 * thread's last error and gives -1 (sizes: all bits set), null, false or 0;
 * is_empty answers true. */
#ifndef ZANQOB_ARRAY_REF_H
#define ZANQOB_ARRAY_REF_H

#include <stdarg.h>
#include <stddef.h>

#include "ry/types.h"
#include "zanqob/char_buffer.h"
#include "zanqob/ref_count_obj.h"

#ifdef __cplusplus
class array_ref : public ref_count_obj {
 public:
  // The class id of the array.
  virtual ryClassID classID() = 0;
  // A new handle on a copy of the data.
  virtual array_ref* deep_copy() = 0;
  // Forgets the native array without destroying it and gives up one
  // reference: whoever holds the native array keeps it.
  virtual void detach() = 0;
  // A new handle sharing the data.
  virtual array_ref* shared_copy() = 0;
  // A new uint8 row holding the serialised form.
  virtual array_ref* serialize() = 0;
  virtual size_t element_size() = 0;
  virtual size_t number_of_elements() = 0;
  virtual size_t number_of_nonzeros() = 0;
  virtual size_t maximum_nonzeros() = 0;
  virtual size_t number_of_dimensions() = 0;
  // A new 1 x N uint64 row of the dimensions.
  virtual array_ref* get_dimensions() = 0;
  virtual int number_of_fields() = 0;
  // 0-based; a new buffer, empty when there is no such field.
  virtual char_buffer* get_field_name(int index) = 0;
  // True also on failure.
  virtual bool is_empty() = 0;
  virtual bool is_sparse() = 0;
  virtual bool is_numeric() = 0;
  virtual bool is_complex() = 0;
  virtual int make_complex() = 0;
  virtual bool equals(array_ref* other) = 0;
  virtual int compare_to(array_ref* other) = 0;
  virtual int hash_code() = 0;
  // A new buffer holding the printed form.
  virtual char_buffer* to_string() = 0;
  // New 1 x N uint64 rows of the 1-based rows / columns of the stored
  // elements.
  virtual array_ref* row_index() = 0;
  virtual array_ref* column_index() = 0;
  // Element access with 1-based subscripts: the named field of a struct
  // element, or the element itself, as a new handle.
  virtual array_ref* get_const_char(const char* field, size_t count, const size_t* subscripts) = 0;
  virtual array_ref* get_int(size_t count, const size_t* subscripts) = 0;
  // The same with `count` size_t subscripts read from the list in order.
  virtual array_ref* getV_const_char(const char* field, size_t count, va_list subscripts) = 0;
  virtual array_ref* getV_int(size_t count, va_list subscripts) = 0;
  // Replaces the contents by a copy of the value's.
  virtual int set(array_ref* value) = 0;
  // New views of the real and imaginary parts.
  virtual array_ref* real() = 0;
  virtual array_ref* imag() = 0;
  // Typed reads of `length` elements into the caller's buffer; 0 or -1.
  virtual int get_numeric_ryUint64(ryUint64* buffer, size_t length) = 0;
  virtual int get_numeric_ryInt64(ryInt64* buffer, size_t length) = 0;
  virtual int get_numeric_ryUint32(ryUint32* buffer, size_t length) = 0;
  virtual int get_numeric_ryInt32(ryInt32* buffer, size_t length) = 0;
  virtual int get_numeric_ryUint16(ryUint16* buffer, size_t length) = 0;
  virtual int get_numeric_ryInt16(ryInt16* buffer, size_t length) = 0;
  virtual int get_numeric_ryUint8(ryUint8* buffer, size_t length) = 0;
  virtual int get_numeric_ryInt8(ryInt8* buffer, size_t length) = 0;
  virtual int get_numeric_rySingle(rySingle* buffer, size_t length) = 0;
  virtual int get_numeric_ryDouble(ryDouble* buffer, size_t length) = 0;
  virtual int get_char(ryChar* buffer, size_t length) = 0;
  virtual int get_logical(ryLogical* buffer, size_t length) = 0;
  // Typed writes of `length` elements from the caller's buffer; 0 or -1.
  virtual int set_numeric_ryUint64(const ryUint64* buffer, size_t length) = 0;
  virtual int set_numeric_ryInt64(const ryInt64* buffer, size_t length) = 0;
  virtual int set_numeric_ryUint32(const ryUint32* buffer, size_t length) = 0;
  virtual int set_numeric_ryInt32(const ryInt32* buffer, size_t length) = 0;
  virtual int set_numeric_ryUint16(const ryUint16* buffer, size_t length) = 0;
  virtual int set_numeric_ryInt16(const ryInt16* buffer, size_t length) = 0;
  virtual int set_numeric_ryUint8(const ryUint8* buffer, size_t length) = 0;
  virtual int set_numeric_ryInt8(const ryInt8* buffer, size_t length) = 0;
  virtual int set_numeric_rySingle(const rySingle* buffer, size_t length) = 0;
  virtual int set_numeric_ryDouble(const ryDouble* buffer, size_t length) = 0;
  virtual int set_char(const ryChar* buffer, size_t length) = 0;
  virtual int set_logical(const ryLogical* buffer, size_t length) = 0;
};
#else
typedef struct array_ref array_ref;
#endif

#define ZANQOB_ARRAY_HANDLE_EXPORT(R, op, params)       \
  ZANQOB_C_API R array_ref_##op params ZANQOB_NOEXCEPT; \
  ZANQOB_C_API R array_handle_##op params ZANQOB_NOEXCEPT;

ZANQOB_ARRAY_HANDLE_EXPORT(ryClassID, classID, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(array_ref*, deep_copy, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(void, detach, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(array_ref*, shared_copy, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(array_ref*, serialize, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(size_t, element_size, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(size_t, number_of_elements, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(size_t, number_of_nonzeros, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(size_t, maximum_nonzeros, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(size_t, number_of_dimensions, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(array_ref*, get_dimensions, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(int, number_of_fields, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(char_buffer*, get_field_name, (array_ref* a, int index))
ZANQOB_ARRAY_HANDLE_EXPORT(bool, is_empty, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(bool, is_sparse, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(bool, is_numeric, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(bool, is_complex, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(int, make_complex, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(bool, equals, (array_ref* a, array_ref* other))
ZANQOB_ARRAY_HANDLE_EXPORT(int, compare_to, (array_ref* a, array_ref* other))
ZANQOB_ARRAY_HANDLE_EXPORT(int, hash_code, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(char_buffer*, to_string, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(array_ref*, row_index, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(array_ref*, column_index, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(array_ref*, get_const_char, (array_ref* a, const char* field, size_t count, const size_t* subscripts))
ZANQOB_ARRAY_HANDLE_EXPORT(array_ref*, get_int, (array_ref* a, size_t count, const size_t* subscripts))
ZANQOB_ARRAY_HANDLE_EXPORT(array_ref*, getV_const_char, (array_ref* a, const char* field, size_t count, va_list subscripts))
ZANQOB_ARRAY_HANDLE_EXPORT(array_ref*, getV_int, (array_ref* a, size_t count, va_list subscripts))
ZANQOB_ARRAY_HANDLE_EXPORT(int, set, (array_ref* a, array_ref* value))
ZANQOB_ARRAY_HANDLE_EXPORT(array_ref*, real, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(array_ref*, imag, (array_ref* a))
ZANQOB_ARRAY_HANDLE_EXPORT(int, get_numeric_ryUint64, (array_ref* a, ryUint64* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, get_numeric_ryInt64, (array_ref* a, ryInt64* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, get_numeric_ryUint32, (array_ref* a, ryUint32* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, get_numeric_ryInt32, (array_ref* a, ryInt32* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, get_numeric_ryUint16, (array_ref* a, ryUint16* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, get_numeric_ryInt16, (array_ref* a, ryInt16* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, get_numeric_ryUint8, (array_ref* a, ryUint8* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, get_numeric_ryInt8, (array_ref* a, ryInt8* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, get_numeric_rySingle, (array_ref* a, rySingle* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, get_numeric_ryDouble, (array_ref* a, ryDouble* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, get_char, (array_ref* a, ryChar* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, get_logical, (array_ref* a, ryLogical* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, set_numeric_ryUint64, (array_ref* a, const ryUint64* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, set_numeric_ryInt64, (array_ref* a, const ryInt64* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, set_numeric_ryUint32, (array_ref* a, const ryUint32* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, set_numeric_ryInt32, (array_ref* a, const ryInt32* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, set_numeric_ryUint16, (array_ref* a, const ryUint16* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, set_numeric_ryInt16, (array_ref* a, const ryInt16* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, set_numeric_ryUint8, (array_ref* a, const ryUint8* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, set_numeric_ryInt8, (array_ref* a, const ryInt8* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, set_numeric_rySingle, (array_ref* a, const rySingle* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, set_numeric_ryDouble, (array_ref* a, const ryDouble* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, set_char, (array_ref* a, const ryChar* buffer, size_t length))
ZANQOB_ARRAY_HANDLE_EXPORT(int, set_logical, (array_ref* a, const ryLogical* buffer, size_t length))

#undef ZANQOB_ARRAY_HANDLE_EXPORT

#endif
