// A cross-process shared/exclusive lock on a directory: read and write locks
// on the lock file ".fsvc_rwlock" inside it.
//
// Every ReadLock and WriteLock object is a lock of its own: two read locks
// coexist, in one process or in two, and a write lock is refused while any
// other lock is held, the same process's read locks included.  A WriteLock
// downgrades to a ReadLock in one step, so the directory is never unlocked
// in between.  Building the lock and its lock objects touches nothing on
// disk; the directory must exist when a lock is taken (fsNoSuchDirectory
// otherwise).  Lock objects give their lock up when they end.  The boolean
// argument of the acquisitions changes nothing (see the exclusive lock).
#ifndef FSVC_DIRECTORY_READ_WRITE_LOCK_H
#define FSVC_DIRECTORY_READ_WRITE_LOCK_H

#include <memory>
#include <string>

#include "fsvc/lock_file.h"

class fsAbstractFS;

class fsDirectoryReadWriteLock {
 public:
  class ReadLock {
   public:
    ReadLock(ReadLock&& other) noexcept;
    // Gives up this object's own lock, then takes over the other's.
    ReadLock& operator=(ReadLock&& other) noexcept;
    ReadLock(const ReadLock&) = delete;
    ReadLock& operator=(const ReadLock&) = delete;
    ~ReadLock() = default;

    bool tryAcquire(bool flag);
    bool acquire(bool flag);  // waits
    bool isAcquired() const;
    void release();

   private:
    friend class fsDirectoryReadWriteLock;
    explicit ReadLock(std::unique_ptr<fsLockFile> file) : file_(std::move(file)) {}
    std::unique_ptr<fsLockFile> file_;
  };

  class WriteLock {
   public:
    WriteLock(WriteLock&&) noexcept = default;
    WriteLock& operator=(WriteLock&&) noexcept = default;
    ~WriteLock() = default;

    // False when any lock on the directory is held.
    bool tryAcquire(bool flag);
    void release();
    // The held write lock, now a held read lock; this object then holds
    // nothing.  Throws fsFileAccessError when no write lock is held.
    ReadLock downgrade();

   private:
    friend class fsDirectoryReadWriteLock;
    explicit WriteLock(std::unique_ptr<fsLockFile> file) : file_(std::move(file)) {}
    std::unique_ptr<fsLockFile> file_;
  };

  fsDirectoryReadWriteLock(const std::string& directory, std::shared_ptr<fsAbstractFS> fs);

  ReadLock getReadLock() const;
  WriteLock getWriteLock() const;
  const std::string& directory() const { return directory_; }

 private:
  std::unique_ptr<fsLockFile> newFile() const;

  std::string directory_;
  std::shared_ptr<fsAbstractFS> fs_;
};

#endif
