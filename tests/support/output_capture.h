// Standard output and standard error of this process sent into memory, so
// that what the code under test prints can be read back; both streams are
// given back when the capture ends.
#ifndef ZAN_TESTS_SUPPORT_OUTPUT_CAPTURE_H
#define ZAN_TESTS_SUPPORT_OUTPUT_CAPTURE_H

#include <sys/mman.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace zantest {

class OutputCapture {
 public:
  OutputCapture() {
    std::fflush(nullptr);
    savedOut_ = ::dup(STDOUT_FILENO);
    savedErr_ = ::dup(STDERR_FILENO);
    fd_ = ::memfd_create("captured_output", 0);
    ::dup2(fd_, STDOUT_FILENO);
    ::dup2(fd_, STDERR_FILENO);
  }
  ~OutputCapture() {
    std::fflush(nullptr);
    ::dup2(savedOut_, STDOUT_FILENO);
    ::dup2(savedErr_, STDERR_FILENO);
    ::close(savedOut_);
    ::close(savedErr_);
    ::close(fd_);
  }
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;

  // Everything written since the capture began.
  std::string text() const { return readFrom(0); }
  // What was written since the previous take.
  std::string take() {
    std::string fresh = readFrom(taken_);
    taken_ += static_cast<off_t>(fresh.size());
    return fresh;
  }

 private:
  std::string readFrom(off_t at) const {
    std::fflush(nullptr);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::pread(fd_, buffer, sizeof buffer, at)) > 0; at += n) {
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  }

  int savedOut_ = -1;
  int savedErr_ = -1;
  int fd_ = -1;
  off_t taken_ = 0;
};

}  // namespace zantest

#endif
