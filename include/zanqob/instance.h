/* Operations on a component instance: search path and current directory,
 * global variables, the instance's last error, its print and error
 * handlers, activations, figures, external functions, a readable stack
 * trace of the last error, its id and the runtime version.
 *
 *  1. A null instance is never passed on to the runtime: the functions
 *     that check it give false, null or 0 (see each).
 *  2. Texts and arrays handed out by zanSwapPath and zanGetStackTrace come
 *     from the utility library's allocator; the host frees them with
 *     ktFree (stack traces with zanFreeStackTrace).
 *  3. None of these functions takes a lock or lets an exception out.
 */
#ifndef ZANQOB_INSTANCE_H
#define ZANQOB_INSTANCE_H

#ifndef __cplusplus
#include <stdbool.h>
#endif

#include "ry/types.h"
#include "zanqob/export.h"
#include "zanqob/instance_handle.h"
#include "zanqob/output_handler.h"

/* Search path and current directory. */
ZANQOB_C_API bool zanAddPath(qobInstance* instance, const char* directory) ZANQOB_NOEXCEPT;
ZANQOB_C_API bool zanRemovePath(qobInstance* instance, const char* directory) ZANQOB_NOEXCEPT;
ZANQOB_C_API bool zanChangeDirectory(qobInstance* instance, const char* directory) ZANQOB_NOEXCEPT;
/* The path's directories, null-terminated, owned by the instance and valid
 * until its next path query. */
ZANQOB_C_API const char* const* zanGetInstancePath(qobInstance* instance) ZANQOB_NOEXCEPT;
ZANQOB_C_API const char* zanGetInstanceCWD(qobInstance* instance) ZANQOB_NOEXCEPT;
/* Replaces the main dispatcher's path by the existing directories of
 * newList (ended by a null or empty entry) and its current directory by
 * newDir (when given and not empty).  The old directories and the old
 * current directory are handed back when their addresses are given. */
ZANQOB_C_API bool zanSwapPath(char*** oldList, char** oldDir, const char** newList,
                              const char* newDir) ZANQOB_NOEXCEPT;

/* Global variables.  *value receives a shared copy, the caller's. */
ZANQOB_C_API bool zanGetGlobal(qobInstance* instance, const char* name,
                               ryArray** value) ZANQOB_NOEXCEPT;
ZANQOB_C_API bool zanSetGlobal(qobInstance* instance, const char* name,
                               const ryArray* value) ZANQOB_NOEXCEPT;

/* The instance's last error. */
ZANQOB_C_API const char* zanGetLastErrorCode(qobInstance* instance) ZANQOB_NOEXCEPT;
ZANQOB_C_API const char* zanGetLastErrorMessage(qobInstance* instance) ZANQOB_NOEXCEPT;
ZANQOB_C_API void zanSetLastErrIdAndMsg(qobInstance* instance, const char* identifier,
                                        const char* message) ZANQOB_NOEXCEPT;
/* The native array library's last error, unchanged. */
ZANQOB_C_API int zanGetLastErrIdAndMsg(const char** identifier,
                                       const char** message) ZANQOB_NOEXCEPT;

/* Handlers, activations, figures, external functions. */
ZANQOB_C_API void zanSetPrintHandler(qobInstance* instance, zanOutputWriter writer) ZANQOB_NOEXCEPT;
ZANQOB_C_API void zanSetErrorHandler(qobInstance* instance, zanOutputWriter writer) ZANQOB_NOEXCEPT;
ZANQOB_C_API bool zanPushActivation(qobInstance* instance) ZANQOB_NOEXCEPT;
ZANQOB_C_API bool zanPopActivation(qobInstance* instance) ZANQOB_NOEXCEPT;
ZANQOB_C_API void zanKillAllFigures(qobInstance* instance) ZANQOB_NOEXCEPT;
ZANQOB_C_API void zanWaitForFiguresToDie(qobInstance* instance) ZANQOB_NOEXCEPT;
ZANQOB_C_API bool zanRegisterExternalFunction(qobInstance* instance, const char* name,
                                              ryGatewayFunction gateway) ZANQOB_NOEXCEPT;

/* One line per frame of the last error's stack ("name foo,line at 12."),
 * in a new array stored in *frames; the number of lines.  0, with *frames
 * untouched, when there is no error or it has no stack. */
ZANQOB_C_API int zanGetStackTrace(qobInstance* instance, char*** frames) ZANQOB_NOEXCEPT;
/* Frees count lines and the array of *frames; false when frames is null,
 * *frames is null or count is not positive (then nothing is freed). */
ZANQOB_C_API bool zanFreeStackTrace(char*** frames, int count) ZANQOB_NOEXCEPT;

/* Identity and version. */
ZANQOB_C_API int zanGetID(qobInstance* instance) ZANQOB_NOEXCEPT;
ZANQOB_C_API qobInstance* zanGetActiveQOB(void) ZANQOB_NOEXCEPT;
/* The active instance's id; 0 when there is none. */
ZANQOB_C_API int zanGetActiveID(void) ZANQOB_NOEXCEPT;
/* The runtime version text ("7.13"), owned by the library. */
ZANQOB_C_API bool zanGetQOBVersion(const char** version) ZANQOB_NOEXCEPT;

#endif
