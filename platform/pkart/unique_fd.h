// Owns one file descriptor; closes it when it goes.
#ifndef PKART_UNIQUE_FD_H
#define PKART_UNIQUE_FD_H

#include <unistd.h>

#include <utility>

class pkartUniqueFd {
 public:
  pkartUniqueFd() = default;
  explicit pkartUniqueFd(int fd) : fd_(fd) {}
  pkartUniqueFd(pkartUniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  pkartUniqueFd& operator=(pkartUniqueFd&& other) noexcept {
    if (this != &other) reset(std::exchange(other.fd_, -1));
    return *this;
  }
  pkartUniqueFd(const pkartUniqueFd&) = delete;
  pkartUniqueFd& operator=(const pkartUniqueFd&) = delete;
  ~pkartUniqueFd() { reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Gives the descriptor up without closing it.
  int release() { return std::exchange(fd_, -1); }
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

#endif
