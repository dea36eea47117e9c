/* Error records and the calling thread's last error.
 *
 *  1. Each thread has at most one pending last error.  Setting a new one
 *     destroys the one pending before; ending the thread destroys it too.
 *  2. zancppGetLastError is the only way to take the pending record out; the
 *     caller then owns one reference and gives it back with
 *     ref_count_obj_release.
 *  3. A null message stands for "Unspecified error".
 *  4. None of these functions throws, prints or takes a lock.
 */
#ifndef ZANQOB_LAST_ERROR_H
#define ZANQOB_LAST_ERROR_H

#include "zanqob/error_info.h"
#include "zanqob/export.h"

/* Stores in *out a new record with the message, carrying one reference for
 * the caller.  -1, with *out null, for a null out or when no record can be
 * made; 0 otherwise. */
ZANQOB_C_API int zancppCreateError(error_info** out, const char* message) ZANQOB_NOEXCEPT;

/* Makes a record with the message the calling thread's last error. */
ZANQOB_C_API void zancppSetLastError(const char* message) ZANQOB_NOEXCEPT;

/* As zancppSetLastError; the record also holds a copy of the `count` texts
 * of the array *frames (the address of the array, not the array).  A count
 * of 0 or less gives a record without stack trace and *frames is not read. */
ZANQOB_C_API void zancppSetLastErrorWithStackTrace(const char* message, char*** frames,
                                                   int count) ZANQOB_NOEXCEPT;

/* Moves the calling thread's last error (null when none is pending) into
 * *out and empties the thread's slot.  -1 for a null out, else 0. */
ZANQOB_C_API int zancppGetLastError(error_info** out) ZANQOB_NOEXCEPT;

/* 1 when the calling thread has no pending last error, 0 when it has one. */
ZANQOB_C_API int zancppErrorCheck(void) ZANQOB_NOEXCEPT;

#endif
