// A cross-process exclusive lock on a directory: a write lock on the lock
// file ".fsvc_lock" (".fsvc_lock_<name>" for a named lock) inside it.
//
// The object counts its holds: every successful acquisition adds one and
// release gives one back; the lock is let go when the count returns to 0.
// Two objects conflict, in one process or in two.  Building the object
// touches nothing on disk; the directory must exist when the lock is taken
// (fsNoSuchDirectory otherwise).
//
// The boolean argument of the acquisitions is accepted for the callers and
// changes nothing: these locks need no refresh and leave no stale state, as
// a holder's death ends its lock.  noRefresh() therefore acquires as the lock
// itself does.
#ifndef FSVC_DIRECTORY_EXCLUSIVE_LOCK_H
#define FSVC_DIRECTORY_EXCLUSIVE_LOCK_H

#include <chrono>
#include <memory>
#include <string>

#include "fsvc/lock_file.h"

class fsAbstractFS;

class fsDirectoryExclusiveLock {
 public:
  class NoRefresh {
   public:
    bool tryAcquire(bool flag) { return lock_.tryAcquire(flag); }
    bool acquire(bool flag) { return lock_.acquire(flag); }
    bool acquire(std::chrono::microseconds longestWait, bool flag) {
      return lock_.acquire(longestWait, flag);
    }

   private:
    friend class fsDirectoryExclusiveLock;
    explicit NoRefresh(fsDirectoryExclusiveLock& lock) : lock_(lock) {}
    fsDirectoryExclusiveLock& lock_;
  };

  fsDirectoryExclusiveLock(const std::string& directory, const std::string& name,
                           std::shared_ptr<fsAbstractFS> fs);
  ~fsDirectoryExclusiveLock();
  fsDirectoryExclusiveLock(const fsDirectoryExclusiveLock&) = delete;
  fsDirectoryExclusiveLock& operator=(const fsDirectoryExclusiveLock&) = delete;

  // True when taken at once.
  bool tryAcquire(bool flag);
  // Waits until taken; true.
  bool acquire(bool flag);
  // Polls until taken or `longestWait` has passed; false on time-out.
  bool acquire(std::chrono::microseconds longestWait, bool flag);
  void lock() { acquire(false); }
  void unlock() { release(false); }
  NoRefresh noRefresh() { return NoRefresh(*this); }

  // Gives one hold back (every hold with `all`); nothing when none is held.
  void release(bool all = false);
  // Holds of this object; non-zero while the lock is held.
  int holdCount() const { return holds_; }

 private:
  bool counted(bool taken);

  fsLockFile file_;
  int holds_ = 0;
};

#endif
