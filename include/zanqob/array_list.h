/* Lists of native arrays and small array makers.
 *
 *  1. A list is a count and an array of ryArray pointers; the arrays in it
 *     stay the caller's unless a function says it destroys them.
 *  2. Every array returned belongs to the caller (ryDestroyArray).
 *  3. None of these functions takes a lock or lets an exception out; a
 *     failure gives null.
 */
#ifndef ZANQOB_ARRAY_LIST_H
#define ZANQOB_ARRAY_LIST_H

#include "ry/types.h"
#include "zanqob/export.h"

/* Destroys each non-null entry of the first n and sets it to null; a null
 * list or n < 1 does nothing. */
ZANQOB_C_API void zanFreeArrayList(int n, ryArray** list) ZANQOB_NOEXCEPT;
/* A 1 x n cell (0 x 0 for n < 1) whose element i is a shared copy of entry
 * i; a null entry, or a null list, leaves the element empty. */
ZANQOB_C_API ryArray* zanCreateCellArrayFromArrayList(int n, ryArray** list) ZANQOB_NOEXCEPT;
/* A shared copy; null for null. */
ZANQOB_C_API ryArray* zanCreateSharedCopy(const ryArray* array) ZANQOB_NOEXCEPT;
/* A 0 x 0 array of unknown class. */
ZANQOB_C_API ryArray* zanCreateEmptyArray(void) ZANQOB_NOEXCEPT;
/* A function handle over a native function; null when handles cannot be
 * registered (the next call tries again) or fn is null. */
ZANQOB_C_API ryArray* zanCreateSimpleFunctionHandle(ryGatewayFunction fn) ZANQOB_NOEXCEPT;

#endif
