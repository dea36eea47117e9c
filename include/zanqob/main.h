/* Running a component's main function with the command line, and the
 * host's own main routine.
 *
 *  1. zanMain passes the arguments after the program name as text arrays,
 *     calls the main function once, prints its failure on the runtime's
 *     error stream (when an instance was given), frees every array it made
 *     and records the exit code: 0 on success, -1 otherwise, which it also
 *     returns.  Nothing is thrown to the caller.
 *  2. No lock is taken.
 */
#ifndef ZANQOB_MAIN_H
#define ZANQOB_MAIN_H

#ifndef __cplusplus
#include <stdbool.h>
#endif

#include "zanqob/export.h"
#include "zanqob/instance_handle.h"

/* A null instance means the active one (-1, silently, when there is none).
 * A null argv with a positive argc is refused with -1. */
ZANQOB_C_API int zanMain(qobInstance* instance, int argc, const char** argv,
                         const char* mainFunction, int nargout) ZANQOB_NOEXCEPT;

typedef int (*zanHostMainRoutine)(int argc, const char** argv);
/* Runs the routine on the calling thread and returns its result; -1 for a
 * null routine. */
ZANQOB_C_API int zanRunMain(zanHostMainRoutine routine, int argc,
                            const char** argv) ZANQOB_NOEXCEPT;

ZANQOB_C_API bool zanIsStandaloneMode(void) ZANQOB_NOEXCEPT;

#endif
