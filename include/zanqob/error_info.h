// Reference-counted error record: a message and an optional stack trace.
// The operation order continues that of ref_count_obj and is part of the
// exported interface.
#ifndef ZANQOB_ERROR_INFO_H
#define ZANQOB_ERROR_INFO_H

#include "zanqob/ref_count_obj.h"

#ifdef __cplusplus
class error_info : public ref_count_obj {
 public:
  // The message, or null when it is empty.
  virtual const char* get_message() = 0;
  // Stores the frame-text array in *frames and returns the frame count, or
  // -1 when the record has no stack trace.  The array stays the record's.
  virtual int get_stack_trace(char*** frames) = 0;
};
#else
typedef struct error_info error_info;
#endif

/* Call get_message / get_stack_trace of the record; the pointer is not
 * tested. */
ZANQOB_C_API const char* error_info_get_message(error_info* info) ZANQOB_NOEXCEPT;
ZANQOB_C_API int error_info_get_stack_trace(error_info* info, char*** frames) ZANQOB_NOEXCEPT;

#endif
