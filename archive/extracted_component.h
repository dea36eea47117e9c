// An extracted component directory in use.  It can hold a cross-process
// read lock on the directory, which keeps eviction from removing it under a
// running instance.  The last shared reference gives the read lock up first
// and then runs the on-release action on the releasing thread, so that the
// action may take the directory's write lock.
#ifndef ZAN_ARCHIVE_EXTRACTED_COMPONENT_H
#define ZAN_ARCHIVE_EXTRACTED_COMPONENT_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "fsvc/directory_read_write_lock.h"
#include "paths/path_string.h"

class zanExtractedComponent {
 public:
  using ReleaseAction = std::function<void()>;

  // Cache form.  With takeReadLock, one attempt at the read lock is made,
  // without waiting; a lock that is not free leaves the object unlocked.
  // Failures to try the lock (fsNoSuchDirectory, fsPermissionDenied,
  // fsFileAccessError) leave the constructor.
  zanExtractedComponent(const fsPathString& componentDir, const fsPathString& prefDir,
                        const char* key, std::uint64_t size, ReleaseAction onRelease,
                        bool takeReadLock);
  // Directory form: the on-release action does nothing.
  zanExtractedComponent(const fsPathString& componentDir, const fsPathString& prefDir,
                        const char* key, std::uint64_t size, bool takeReadLock);
  // Never throws.
  ~zanExtractedComponent();

  zanExtractedComponent(const zanExtractedComponent&) = delete;
  zanExtractedComponent& operator=(const zanExtractedComponent&) = delete;

  fsPathString getComponentDir() const { return componentDir_; }
  fsPathString getPrefDir() const { return prefDir_; }
  const std::string& key() const { return key_; }
  std::uint64_t size() const { return size_; }
  bool holdsReadLock() const { return readLockHeld_; }

 private:
  fsDirectoryReadWriteLock directoryLock_;
  fsDirectoryReadWriteLock::ReadLock readLock_;
  fsPathString componentDir_;
  fsPathString prefDir_;
  std::string key_;
  std::uint64_t size_;
  ReleaseAction onRelease_;
  bool readLockHeld_;
};

// The seam between the instance core and the roads that place a component:
// the callable that the instance core runs once to obtain the extracted
// component.
using zanComponentLocator = std::function<std::shared_ptr<zanExtractedComponent>()>;

#endif
