// Runs a call with the native array library's error mode at m when the
// caller left it at 0, and puts the caller's mode back on every way out.
#ifndef ZANQOB_CORE_ERROR_MODE_GUARD_H
#define ZANQOB_CORE_ERROR_MODE_GUARD_H

#include "ry/error.h"

class ErrorModeGuard {
 public:
  explicit ErrorModeGuard(ryErrorMode mode) {
    if (ryGetErrorMode() == 0) {
      previous_ = rySetErrorMode(mode);
      changed_ = true;
    }
  }
  ~ErrorModeGuard() {
    if (changed_) rySetErrorMode(previous_);
  }
  ErrorModeGuard(const ErrorModeGuard&) = delete;
  ErrorModeGuard& operator=(const ErrorModeGuard&) = delete;

 private:
  bool changed_ = false;
  ryErrorMode previous_ = 0;
};

// The mode every guarded call of the library runs with.
inline constexpr ryErrorMode zanCallErrorMode = -1;

#endif
