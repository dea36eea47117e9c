// In a child process: sends everything written to standard output and
// standard error into memory, so that it can be read back piece by piece.
#ifndef TESTS_CORE_OUTPUT_CAPTURE_H
#define TESTS_CORE_OUTPUT_CAPTURE_H

#include <string>

class OutputCapture {
 public:
  OutputCapture();
  ~OutputCapture();
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;

  // Text written since the previous call.
  std::string take();

 private:
  int fd_ = -1;
  long offset_ = 0;
};

#endif
