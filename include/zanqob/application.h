/* The application life cycle: one initialisation around all of a host's
 * components, shutdown inhibition, the exit code and state queries.
 *
 *  1. zanInitializeApplication and zanTerminateApplication pair up: every
 *     initialisation that is counted (the first, and the refused later
 *     ones) is withdrawn by one termination; the last one terminates the
 *     application for good, after which no initialisation succeeds.
 *  2. While any counted initialisation or host inhibition is held, the
 *     runtime's shutdown is inhibited.
 *  3. The life-cycle functions take the global runtime lock; the queries
 *     take none.  None of them lets an exception out: a failure is false.
 */
#ifndef ZANQOB_APPLICATION_H
#define ZANQOB_APPLICATION_H

#include <stddef.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#include "zanqob/export.h"

/* Options for the runtime (count texts; the array may be null). */
ZANQOB_C_API bool zanInitializeApplication(const char** options, size_t count) ZANQOB_NOEXCEPT;
ZANQOB_C_API bool zanTerminateApplication(void) ZANQOB_NOEXCEPT;
ZANQOB_C_API void zanInhibitShutdown(void) ZANQOB_NOEXCEPT;
ZANQOB_C_API void zanUninhibitShutdown(void) ZANQOB_NOEXCEPT;
ZANQOB_C_API void zanSetExitCode(int code) ZANQOB_NOEXCEPT;

ZANQOB_C_API bool zanIsQOBInitialized(void) ZANQOB_NOEXCEPT;
ZANQOB_C_API bool zanIsJVMEnabled(void) ZANQOB_NOEXCEPT;
ZANQOB_C_API bool zanIsNoDisplaySet(void) ZANQOB_NOEXCEPT;
/* The runtime's session log name, or null. */
ZANQOB_C_API const char* zanGetLogFileName(void) ZANQOB_NOEXCEPT;
ZANQOB_C_API bool zanIsTav(void) ZANQOB_NOEXCEPT;

/* A fresh temporary file name from the utility library (see its ktTmpnam:
 * the name is reserved by an empty private file that the caller removes).
 * buffer holds at least 4096 bytes, or is null for a per-thread buffer.
 * Null on failure. */
ZANQOB_C_API char* zanGetTempFileName(char* buffer) ZANQOB_NOEXCEPT;

#endif
