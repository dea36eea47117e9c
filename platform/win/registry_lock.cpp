#include "win/registry_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

winRegistryLock::winRegistryLock(const std::string& lockFile, Mode mode) {
  const int flags = O_CLOEXEC | O_NOFOLLOW;
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | flags, 0600);
  // A reader needs no write right on a lock file that someone else made.
  if (fd < 0 && mode == Mode::shared) fd = ::open(lockFile.c_str(), O_RDONLY | flags);
  if (fd < 0) return;
  struct flock request {};
  request.l_type = mode == Mode::exclusive ? F_WRLCK : F_RDLCK;
  request.l_whence = SEEK_SET;  // start 0, length 0: the whole file
  while (::fcntl(fd, F_OFD_SETLKW, &request) != 0) {
    if (errno != EINTR) {
      const int err = errno;
      ::close(fd);
      errno = err;
      return;
    }
  }
  fd_ = fd;
}

winRegistryLock::~winRegistryLock() {
  if (fd_ < 0) return;
  // Unlocked before closing: a child made by fork shares the description.
  struct flock request {};
  request.l_type = F_UNLCK;
  request.l_whence = SEEK_SET;
  ::fcntl(fd_, F_OFD_SETLK, &request);
  ::close(fd_);
}
