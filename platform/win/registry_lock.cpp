#include "win/registry_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "win/ofd_lock.h"

winRegistryLock::winRegistryLock(const std::string& lockFile, Mode mode) {
  const int flags = O_CLOEXEC | O_NOFOLLOW;
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | flags, 0600);
  // A reader needs no write right on a lock file that someone else made.
  if (fd < 0 && mode == Mode::shared) fd = ::open(lockFile.c_str(), O_RDONLY | flags);
  if (fd < 0) return;
  if (const int err = winSetOfdLock(fd, mode == Mode::exclusive, true)) {
    ::close(fd);
    errno = err;
    return;
  }
  fd_ = fd;
}

winRegistryLock::~winRegistryLock() {
  if (fd_ >= 0) winUnlockAndClose(fd_);
}
