// A directory stream over a descriptor, closed when it ends.
#ifndef FSVC_DIR_STREAM_H
#define FSVC_DIR_STREAM_H

#include <dirent.h>
#include <unistd.h>

class fsDirStream {
 public:
  // Takes the descriptor over; get() is null when it could not be used.
  explicit fsDirStream(int fd) : dir_(fd >= 0 ? ::fdopendir(fd) : nullptr) {
    if (fd >= 0 && !dir_) ::close(fd);
  }
  ~fsDirStream() {
    if (dir_) ::closedir(dir_);
  }
  fsDirStream(const fsDirStream&) = delete;
  fsDirStream& operator=(const fsDirStream&) = delete;

  DIR* get() const { return dir_; }
  int fd() const { return ::dirfd(dir_); }

 private:
  DIR* dir_;
};

#endif
