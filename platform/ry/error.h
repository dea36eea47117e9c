// Interpreter errors raised by the native array library, the last error and
// the error mode.  The raises do not return: they record the error as the
// calling thread's last error and throw ryInterpreterError, which the engine
// catches at the boundary of a call.
#ifndef RY_ERROR_H
#define RY_ERROR_H

#include "ry/types.h"

#ifdef __cplusplus
#include <stdexcept>
#include <string>

class ryInterpreterError : public std::runtime_error {
 public:
  ryInterpreterError(std::string id, const std::string& message)
      : std::runtime_error(message), id_(std::move(id)) {}
  const std::string& identifier() const noexcept { return id_; }

 private:
  std::string id_;
};
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Codes of ryErrMsg.
enum {
  ryERR_TOO_MANY_INPUTS = 1,
  ryERR_NOT_ENOUGH_INPUTS = 2,
  ryERR_TOO_MANY_OUTPUTS = 3
};

#ifdef __cplusplus
[[noreturn]]
#endif
void ryErrMsgIdAndTxt(const char* id, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Raises the standard error of a code above; other codes raise a generic one.
#ifdef __cplusplus
[[noreturn]]
#endif
void ryErrMsg(int code);

// The calling thread's last error: texts owned by the library, valid until
// the next raise or set.  Either out pointer may be null.  Gives 1 when an
// error is recorded (both texts are "" otherwise) and 0 when none is.
int ryGetLastErrIdAndMsg(const char** id, const char** message);
// Records (null texts as "") a last error; both null clears it.
void rySetLastErrIdAndMsg(const char* id, const char* message);

// The calling thread's error mode; 0 on every new thread.  The library
// records it for the engine, which reads it around calls.
typedef int32_t ryErrorMode;
ryErrorMode ryGetErrorMode(void);
// Sets the mode and gives the previous one.
ryErrorMode rySetErrorMode(ryErrorMode mode);

#ifdef __cplusplus
}
#endif

#endif
