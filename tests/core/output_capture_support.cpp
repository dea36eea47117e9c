#include "output_capture.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

OutputCapture::OutputCapture() {
  std::fflush(nullptr);
  fd_ = memfd_create("captured_output", 0);
  dup2(fd_, STDOUT_FILENO);
  dup2(fd_, STDERR_FILENO);
}

OutputCapture::~OutputCapture() { close(fd_); }

std::string OutputCapture::take() {
  std::fflush(nullptr);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = pread(fd_, buffer, sizeof buffer, offset_)) > 0; offset_ += n) {
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}
