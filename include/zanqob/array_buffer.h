/* Reference-counted list of array handles, as function calls exchange them.
 * Indices and offsets are 1-based.  The order of the operations continues
 * that of ref_count_obj and is part of the exported interface. */
#ifndef ZANQOB_ARRAY_BUFFER_H
#define ZANQOB_ARRAY_BUFFER_H

#include <stddef.h>

#include "zanqob/array_ref.h"

#ifdef __cplusplus
class array_buffer : public ref_count_obj {
 public:
  virtual size_t size() = 0;
  // The entry, with one reference added for the caller.
  virtual array_ref* get(size_t index) = 0;
  virtual int set(size_t index, array_ref* value) = 0;
  virtual int add(array_ref* value) = 0;
  virtual int remove(size_t index) = 0;
  virtual int clear() = 0;
  // A new cell array of `length` entries starting at `offset`.
  virtual array_ref* to_cell(size_t offset, size_t length) = 0;
};
#else
typedef struct array_buffer array_buffer;
#endif

/* Call the list's operation; the pointer is not tested.  A failure leaves
 * the calling thread's last error and gives -1 (sizes: all bits set), or
 * null for an object. */
ZANQOB_C_API size_t array_buffer_size(array_buffer* list) ZANQOB_NOEXCEPT;
ZANQOB_C_API array_ref* array_buffer_get(array_buffer* list, size_t index) ZANQOB_NOEXCEPT;
ZANQOB_C_API int array_buffer_set(array_buffer* list, size_t index,
                                  array_ref* value) ZANQOB_NOEXCEPT;
ZANQOB_C_API int array_buffer_add(array_buffer* list, array_ref* value) ZANQOB_NOEXCEPT;
ZANQOB_C_API int array_buffer_remove(array_buffer* list, size_t index) ZANQOB_NOEXCEPT;
ZANQOB_C_API int array_buffer_clear(array_buffer* list) ZANQOB_NOEXCEPT;
ZANQOB_C_API array_ref* array_buffer_to_cell(array_buffer* list, size_t offset,
                                             size_t length) ZANQOB_NOEXCEPT;

/* A new list of n empty positions (each reads as an empty array until it is
 * set) with one reference for the caller, in *out.  0 on success; -1 with
 * *out untouched and the text in the calling thread's last error ("Invalid
 * input" for a null out, "Memory allocation error" when the list cannot be
 * had). */
ZANQOB_C_API int zancppGetArrayBuffer(array_buffer** out, size_t n) ZANQOB_NOEXCEPT;

#endif
