#include "win/ofd_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

int winSetOfdLock(int fd, bool exclusive, bool wait) {
  struct flock request {};
  request.l_type = exclusive ? F_WRLCK : F_RDLCK;
  request.l_whence = SEEK_SET;  // start 0, length 0: the whole file
  for (;;) {
    if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &request) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

void winUnlockAndClose(int fd) {
  struct flock request {};
  request.l_type = F_UNLCK;
  request.l_whence = SEEK_SET;
  ::fcntl(fd, F_OFD_SETLK, &request);
  ::close(fd);
}
