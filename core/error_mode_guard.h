// Runs a call with the native array library's error mode at m when the
// caller left it at 0, and puts the caller's mode back on every way out.
//
// The mode is the calling thread's, so it is set first and read from what
// the set returns: when the caller had a mode of its own it goes back at
// once, unseen by any other thread.  The usual call (mode 0) then costs two
// calls into the library instead of three.
#ifndef ZANQOB_CORE_ERROR_MODE_GUARD_H
#define ZANQOB_CORE_ERROR_MODE_GUARD_H

#include "ry/error.h"

class ErrorModeGuard {
 public:
  explicit ErrorModeGuard(ryErrorMode mode) : previous_(rySetErrorMode(mode)) {
    if (previous_ != 0) rySetErrorMode(previous_);
  }
  ~ErrorModeGuard() {
    if (previous_ == 0) rySetErrorMode(0);
  }
  ErrorModeGuard(const ErrorModeGuard&) = delete;
  ErrorModeGuard& operator=(const ErrorModeGuard&) = delete;

 private:
  ryErrorMode previous_;  // 0: this guard changed the mode
};

// The mode every guarded call of the library runs with.
inline constexpr ryErrorMode zanCallErrorMode = -1;

#endif
