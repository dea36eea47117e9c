/* Reference-counted text that crosses the C++ array interface: the printed
 * form of an array, a struct field name, or a host's own text.  The order of
 * the operations continues that of ref_count_obj and is part of the exported
 * interface. */
#ifndef ZANQOB_CHAR_BUFFER_H
#define ZANQOB_CHAR_BUFFER_H

#include <stddef.h>

#include "zanqob/ref_count_obj.h"

#ifdef __cplusplus
class char_buffer : public ref_count_obj {
 public:
  // Length of the text in bytes.
  virtual size_t size() = 0;
  // The NUL-terminated text, valid until set_buffer or the last release;
  // null on failure.
  virtual const char* get_buffer() = 0;
  // Replaces the text by a copy of `text` (null: the empty text); 0, or -1.
  virtual int set_buffer(const char* text) = 0;
  // Byte-wise comparison with the other's text, the shorter first when one
  // is a prefix of the other: below 0, 0 or above 0.  -1 also for a null
  // other or a failure.
  virtual int compare_to(char_buffer* other) = 0;
};
#else
typedef struct char_buffer char_buffer;
#endif

/* Call the buffer's operation; the pointer is not tested.  A failure leaves
 * the calling thread's last error. */
ZANQOB_C_API size_t char_buffer_size(char_buffer* buffer) ZANQOB_NOEXCEPT;
ZANQOB_C_API const char* char_buffer_get_buffer(char_buffer* buffer) ZANQOB_NOEXCEPT;
ZANQOB_C_API int char_buffer_set_buffer(char_buffer* buffer, const char* text) ZANQOB_NOEXCEPT;
ZANQOB_C_API int char_buffer_compare_to(char_buffer* buffer, char_buffer* other) ZANQOB_NOEXCEPT;

/* A new buffer holding a copy of `text` (null: ""), with one reference for
 * the caller, in *out.  0; -1 with the last error ("Invalid input" for a null
 * out) and *out untouched. */
ZANQOB_C_API int zanCreateCharBuffer(char_buffer** out, const char* text) ZANQOB_NOEXCEPT;

#endif
