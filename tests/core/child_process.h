// Runs a piece of a test in a fresh child process, so that process-wide
// state (the application life cycle, runtime settings) starts from load.
#ifndef TESTS_CORE_CHILD_PROCESS_H
#define TESTS_CORE_CHILD_PROCESS_H

#include <functional>
#include <string>

struct ChildResult {
  bool exitedNormally = false;
  int exitCode = -1;
  std::string report;  // what the body returned
};

// Forks; the child runs body and hands its result back through a pipe.
ChildResult runInChild(const std::function<std::string()>& body);

// In the child: sends everything written to standard output and standard
// error into memory, so that it can be read back piece by piece.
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
