/* Calls of a component's functions by name.
 *
 *  1. A null instance means the runtime's active instance (false when there
 *     is none), except for zanWhich and zanExist, which need a real one.
 *  2. Outputs have room for the requested count; the arrays the callee
 *     leaves there belong to the caller.  Inputs stay the caller's.
 *  3. Counts below zero are refused with false (zanUfnVFeval's nout and
 *     nin have their own meaning for the sign).
 *  4. No lock is taken.  No exception leaves these functions: a failure of
 *     the runtime or of the native array library is false (0 for
 *     zanExist).  zanFeval, zanVekFeval, zanWhich and zanExist run the call
 *     with the native array library's error mode at -1 when the caller left
 *     it at 0, and put it back on every path.
 */
#ifndef ZANQOB_FEVAL_H
#define ZANQOB_FEVAL_H

#include <stdarg.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#include "ry/types.h"
#include "zanqob/export.h"
#include "zanqob/instance_handle.h"

/* With nargout 0 the call gets a scratch output, destroyed afterwards; the
 * caller's outputs are not touched. */
ZANQOB_C_API bool zanFeval(qobInstance* instance, const char* name, int nargout,
                           ryArray** outputs, int nargin, ryArray** inputs) ZANQOB_NOEXCEPT;
/* The arguments go to the runtime as they are: no error-mode change, no
 * scratch output. */
ZANQOB_C_API bool zanInternalFeval(qobInstance* instance, const char* name, int nargout,
                                   ryArray** outputs, int nargin, ryArray** inputs) ZANQOB_NOEXCEPT;
/* zanFeval over a read-only input list. */
ZANQOB_C_API bool zanVekFeval(qobInstance* instance, const char* name, int nargout,
                              ryArray** outputs, int nargin,
                              const ryArray** inputs) ZANQOB_NOEXCEPT;

/* The list holds |nout| output-slot addresses (each the address of a
 * ryArray* variable holding null or an array of the caller's, or null),
 * then |nin| input arrays.
 *  - nout < 0: the last slot receives a 1 x k cell of the outputs from
 *    |nout| - 1 on (when nargout >= |nout|).
 *  - nin < 0: the last input, when it is a cell, is spread into its
 *    elements in linear order; when it is null it is dropped.
 * A slot that receives an output has its old array destroyed first.
 * Outputs that reach no slot are destroyed. */
ZANQOB_C_API bool zanUfnVFeval(qobInstance* instance, const char* name, int nargout, int nout,
                               int nin, va_list args) ZANQOB_NOEXCEPT;

/* Copies into the buffer (size bytes) what the runtime's "which" answers
 * for the name.  False when the call fails, when the answer is empty (the
 * name is unknown) or when it does not fit (a cut text is still stored). */
ZANQOB_C_API bool zanWhich(qobInstance* instance, const char* name, char* buffer,
                           int size) ZANQOB_NOEXCEPT;
/* The runtime's "exist" answer for the name (and type, when not null); 0
 * when the call fails or answers anything but a real number. */
ZANQOB_C_API int zanExist(qobInstance* instance, const char* name,
                          const char* type) ZANQOB_NOEXCEPT;

#endif
