// Holds a directory's cross-process exclusive lock for one scope: taken,
// waiting, when made; given back when the scope ends, however it ends.  A
// failure to give it back is swallowed, as a destructor must.
#ifndef ZAN_CACHE_SCOPED_DIRECTORY_LOCK_H
#define ZAN_CACHE_SCOPED_DIRECTORY_LOCK_H

#include "fsvc/directory_exclusive_lock.h"

class zanScopedDirectoryLock {
 public:
  explicit zanScopedDirectoryLock(fsDirectoryExclusiveLock& lock) : lock_(lock) {
    lock_.acquire(false);
  }
  ~zanScopedDirectoryLock() {
    try {
      lock_.release();
    } catch (...) {
    }
  }
  zanScopedDirectoryLock(const zanScopedDirectoryLock&) = delete;
  zanScopedDirectoryLock& operator=(const zanScopedDirectoryLock&) = delete;

 private:
  fsDirectoryExclusiveLock& lock_;
};

#endif
