/* The one global runtime lock.  It is recursive: a thread that holds it may
 * take it again and releases it as often as it took it. */
#ifndef ZANQOB_RUNTIME_LOCK_H
#define ZANQOB_RUNTIME_LOCK_H

#include "zanqob/export.h"

ZANQOB_C_API void zanAcquireMutex(void) ZANQOB_NOEXCEPT;
ZANQOB_C_API void zanReleaseMutex(void) ZANQOB_NOEXCEPT;

#ifdef __cplusplus
// Holds the global runtime lock for its scope.
class ZANQOB_API plLock {
 public:
  plLock();
  virtual ~plLock();
  plLock(const plLock&) = delete;
  plLock& operator=(const plLock&) = delete;
};
#endif

#endif
