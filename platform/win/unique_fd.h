// Owns one file descriptor; closes it when it goes.  The one descriptor
// owner of the library, its stand-ins and its tools.
#ifndef WIN_UNIQUE_FD_H
#define WIN_UNIQUE_FD_H

#include <unistd.h>

#include <utility>

class winUniqueFd {
 public:
  winUniqueFd() = default;
  explicit winUniqueFd(int fd) : fd_(fd) {}
  winUniqueFd(winUniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  winUniqueFd& operator=(winUniqueFd&& other) noexcept {
    if (this != &other) reset(std::exchange(other.fd_, -1));
    return *this;
  }
  winUniqueFd(const winUniqueFd&) = delete;
  winUniqueFd& operator=(const winUniqueFd&) = delete;
  ~winUniqueFd() { reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Hands the descriptor over without closing it.
  int release() { return std::exchange(fd_, -1); }
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

#endif
