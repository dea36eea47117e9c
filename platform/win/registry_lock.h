// The whole-file open-file-description lock on the store's lock file: held
// by one open description, so it also excludes other threads of this
// process, and given up by a process that dies.
#ifndef ZAN_PLATFORM_WIN_REGISTRY_LOCK_H
#define ZAN_PLATFORM_WIN_REGISTRY_LOCK_H

#include <string>

class winRegistryLock {
 public:
  enum class Mode { shared, exclusive };

  // Waits for the lock.  `held()` is false when the lock file could not be
  // opened; errno then tells why.
  winRegistryLock(const std::string& lockFile, Mode mode);
  ~winRegistryLock();
  winRegistryLock(const winRegistryLock&) = delete;
  winRegistryLock& operator=(const winRegistryLock&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

#endif
