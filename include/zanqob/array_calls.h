/* Calls of a component's functions with lists of array handles, and the
 * printed form of a native array, for C++ hosts.
 *
 *  1. 0 on success; -1 on failure with the outputs untouched and the text
 *     in the calling thread's last error ("Invalid input" for a null
 *     argument).
 *  2. Both hold the global runtime lock for the whole call, the component
 *     function's run included: array operations on the calling thread (a
 *     gateway calling back) go on, other threads wait.
 */
#ifndef ZANQOB_ARRAY_CALLS_H
#define ZANQOB_ARRAY_CALLS_H

#include "ry/types.h"
#include "zanqob/array_buffer.h"
#include "zanqob/export.h"
#include "zanqob/instance_handle.h"

/* Calls the function `name` of the instance with the entries of rhs as
 * inputs (an entry never set is an empty array) and stores in *lhs a new
 * list of nargout outputs with one reference for the caller; an output the
 * function left unset is an empty array.  rhs and its entries stay as they
 * were.  When the function fails, the last error holds the instance's
 * message ("Unspecified error thrown" when it gives none) and the frames of
 * its stack.  A negative nargout, or more inputs than an int counts, is
 * "Invalid argument" and the function is not called. */
ZANQOB_C_API int zancppFeval(qobInstance* instance, const char* name, int nargout,
                             array_buffer** lhs, array_buffer* rhs) ZANQOB_NOEXCEPT;

/* The printed form of the array ("[]" when empty) in *out, a new text that
 * the caller frees with zancppFreeString.  "Memory allocation error" when
 * the text cannot be had. */
ZANQOB_C_API int zancppArrayToString(const ryArray* array, char** out) ZANQOB_NOEXCEPT;

#endif
