#include "zanqob/runtime_lock.h"

#include "core/boundary.h"
#include "qob/mutex.h"

extern "C" ZANQOB_API void zanAcquireMutex(void) noexcept {
  zan::guardedVoid([] { qob_acquire_mutex(); });
}

extern "C" ZANQOB_API void zanReleaseMutex(void) noexcept {
  zan::guardedVoid([] { qob_release_mutex(); });
}

plLock::plLock() { zanAcquireMutex(); }

plLock::~plLock() { zanReleaseMutex(); }
