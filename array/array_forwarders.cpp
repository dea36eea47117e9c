// Exported forwarders of the array handle, list and text interfaces: each
// continues in the object's own operation, found by name, with the caller's
// arguments and result untouched.  The operations take the lock and report
// their own failures; the guard only keeps a stray exception from crossing
// the C boundary, answering the operation's failure value.
#include <cstdarg>
#include <cstddef>

#include "array/failure_values.h"
#include "core/boundary.h"
#include "zanqob/array_buffer.h"
#include "zanqob/array_ref.h"
#include "zanqob/char_buffer.h"

// X(result, operation, failure value, (parameters), (arguments)), in the
// order of the interface.
#define ZAN_ARRAY_REF_OPERATIONS(X) \
  X(ryClassID, classID, ryClassID{0}, (array_ref* self), ()) \
  X(array_ref*, deep_copy, kNoArray, (array_ref* self), ()) \
  X(void, detach, zan::NoResult{}, (array_ref* self), ()) \
  X(array_ref*, shared_copy, kNoArray, (array_ref* self), ()) \
  X(array_ref*, serialize, kNoArray, (array_ref* self), ()) \
  X(size_t, element_size, kNoSize, (array_ref* self), ()) \
  X(size_t, number_of_elements, kNoSize, (array_ref* self), ()) \
  X(size_t, number_of_nonzeros, kNoSize, (array_ref* self), ()) \
  X(size_t, maximum_nonzeros, kNoSize, (array_ref* self), ()) \
  X(size_t, number_of_dimensions, kNoSize, (array_ref* self), ()) \
  X(array_ref*, get_dimensions, kNoArray, (array_ref* self), ()) \
  X(int, number_of_fields, -1, (array_ref* self), ()) \
  X(char_buffer*, get_field_name, kNoText, (array_ref* self, int index), (index)) \
  X(bool, is_empty, true, (array_ref* self), ()) \
  X(bool, is_sparse, false, (array_ref* self), ()) \
  X(bool, is_numeric, false, (array_ref* self), ()) \
  X(bool, is_complex, false, (array_ref* self), ()) \
  X(int, make_complex, -1, (array_ref* self), ()) \
  X(bool, equals, false, (array_ref* self, array_ref* other), (other)) \
  X(int, compare_to, 0, (array_ref* self, array_ref* other), (other)) \
  X(int, hash_code, 0, (array_ref* self), ()) \
  X(char_buffer*, to_string, kNoText, (array_ref* self), ()) \
  X(array_ref*, row_index, kNoArray, (array_ref* self), ()) \
  X(array_ref*, column_index, kNoArray, (array_ref* self), ()) \
  X(array_ref*, get_const_char, kNoArray, \
    (array_ref* self, const char* field, size_t count, const size_t* subscripts), \
    (field, count, subscripts)) \
  X(array_ref*, get_int, kNoArray, (array_ref* self, size_t count, const size_t* subscripts), \
    (count, subscripts)) \
  X(array_ref*, getV_const_char, kNoArray, \
    (array_ref* self, const char* field, size_t count, va_list subscripts), \
    (field, count, subscripts)) \
  X(array_ref*, getV_int, kNoArray, (array_ref* self, size_t count, va_list subscripts), \
    (count, subscripts)) \
  X(int, set, -1, (array_ref* self, array_ref* value), (value)) \
  X(array_ref*, real, kNoArray, (array_ref* self), ()) \
  X(array_ref*, imag, kNoArray, (array_ref* self), ()) \
  X(int, get_numeric_ryUint64, -1, (array_ref* self, ryUint64* buffer, size_t length), \
    (buffer, length)) \
  X(int, get_numeric_ryInt64, -1, (array_ref* self, ryInt64* buffer, size_t length), \
    (buffer, length)) \
  X(int, get_numeric_ryUint32, -1, (array_ref* self, ryUint32* buffer, size_t length), \
    (buffer, length)) \
  X(int, get_numeric_ryInt32, -1, (array_ref* self, ryInt32* buffer, size_t length), \
    (buffer, length)) \
  X(int, get_numeric_ryUint16, -1, (array_ref* self, ryUint16* buffer, size_t length), \
    (buffer, length)) \
  X(int, get_numeric_ryInt16, -1, (array_ref* self, ryInt16* buffer, size_t length), \
    (buffer, length)) \
  X(int, get_numeric_ryUint8, -1, (array_ref* self, ryUint8* buffer, size_t length), \
    (buffer, length)) \
  X(int, get_numeric_ryInt8, -1, (array_ref* self, ryInt8* buffer, size_t length), \
    (buffer, length)) \
  X(int, get_numeric_rySingle, -1, (array_ref* self, rySingle* buffer, size_t length), \
    (buffer, length)) \
  X(int, get_numeric_ryDouble, -1, (array_ref* self, ryDouble* buffer, size_t length), \
    (buffer, length)) \
  X(int, get_char, -1, (array_ref* self, ryChar* buffer, size_t length), (buffer, length)) \
  X(int, get_logical, -1, (array_ref* self, ryLogical* buffer, size_t length), (buffer, length)) \
  X(int, set_numeric_ryUint64, -1, (array_ref* self, const ryUint64* buffer, size_t length), \
    (buffer, length)) \
  X(int, set_numeric_ryInt64, -1, (array_ref* self, const ryInt64* buffer, size_t length), \
    (buffer, length)) \
  X(int, set_numeric_ryUint32, -1, (array_ref* self, const ryUint32* buffer, size_t length), \
    (buffer, length)) \
  X(int, set_numeric_ryInt32, -1, (array_ref* self, const ryInt32* buffer, size_t length), \
    (buffer, length)) \
  X(int, set_numeric_ryUint16, -1, (array_ref* self, const ryUint16* buffer, size_t length), \
    (buffer, length)) \
  X(int, set_numeric_ryInt16, -1, (array_ref* self, const ryInt16* buffer, size_t length), \
    (buffer, length)) \
  X(int, set_numeric_ryUint8, -1, (array_ref* self, const ryUint8* buffer, size_t length), \
    (buffer, length)) \
  X(int, set_numeric_ryInt8, -1, (array_ref* self, const ryInt8* buffer, size_t length), \
    (buffer, length)) \
  X(int, set_numeric_rySingle, -1, (array_ref* self, const rySingle* buffer, size_t length), \
    (buffer, length)) \
  X(int, set_numeric_ryDouble, -1, (array_ref* self, const ryDouble* buffer, size_t length), \
    (buffer, length)) \
  X(int, set_char, -1, (array_ref* self, const ryChar* buffer, size_t length), (buffer, length)) \
  X(int, set_logical, -1, (array_ref* self, const ryLogical* buffer, size_t length), \
    (buffer, length))

#define ZAN_ARRAY_BUFFER_OPERATIONS(X)                                                  \
  X(size_t, size, kNoSize, (array_buffer* self), ())                                    \
  X(array_ref*, get, kNoArray, (array_buffer* self, size_t index), (index))             \
  X(int, set, -1, (array_buffer* self, size_t index, array_ref* value), (index, value)) \
  X(int, add, -1, (array_buffer* self, array_ref* value), (value))                      \
  X(int, remove, -1, (array_buffer* self, size_t index), (index))                       \
  X(int, clear, -1, (array_buffer* self), ())                                           \
  X(array_ref*, to_cell, kNoArray, (array_buffer* self, size_t offset, size_t length),  \
    (offset, length))

#define ZAN_CHAR_BUFFER_OPERATIONS(X)                                   \
  X(size_t, size, kNoSize, (char_buffer* self), ())                     \
  X(const char*, get_buffer, kNoChars, (char_buffer* self), ())         \
  X(int, set_buffer, -1, (char_buffer* self, const char* text), (text)) \
  X(int, compare_to, -1, (char_buffer* self, char_buffer* other), (other))

#define ZAN_FORWARDER(name, R, op, failure, params, args)                            \
  extern "C" ZANQOB_API R name params noexcept {                                     \
    return zan::guardedWithLastError(failure, [&]() -> R { return self->op args; }); \
  }

#define ZAN_ARRAY_REF_FORWARDERS(R, op, failure, params, args) \
  ZAN_FORWARDER(array_ref_##op, R, op, failure, params, args)  \
  ZAN_FORWARDER(array_handle_##op, R, op, failure, params, args)
#define ZAN_ARRAY_BUFFER_FORWARDER(R, op, failure, params, args) \
  ZAN_FORWARDER(array_buffer_##op, R, op, failure, params, args)
#define ZAN_CHAR_BUFFER_FORWARDER(R, op, failure, params, args) \
  ZAN_FORWARDER(char_buffer_##op, R, op, failure, params, args)

ZAN_ARRAY_REF_OPERATIONS(ZAN_ARRAY_REF_FORWARDERS)
ZAN_ARRAY_BUFFER_OPERATIONS(ZAN_ARRAY_BUFFER_FORWARDER)
ZAN_CHAR_BUFFER_OPERATIONS(ZAN_CHAR_BUFFER_FORWARDER)
