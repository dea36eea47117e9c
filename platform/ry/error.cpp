#include "ry/error.h"

#include <cstdarg>
#include <string>

#include "kit/format_text.h"

namespace {

struct LastError {
  bool set = false;
  std::string id;
  std::string message;
};

thread_local LastError lastError;
// Per thread, as the last error is: one thread's call cannot change the
// mode another thread's call runs with.  Initial-exec: read on every
// guarded call, so no lookup of the thread's block each time (four bytes of
// the static TLS room that the loader keeps even for a library opened late).
__attribute__((tls_model("initial-exec"))) thread_local ryErrorMode errorMode = 0;

// Empty for a null or bad format.
std::string formatted(const char* format, va_list args) {
  std::string text;
  ktFormatText(format, args, text);
  return text;
}

[[noreturn]] void raise(std::string id, std::string message) {
  lastError.set = true;
  lastError.id = id;
  lastError.message = message;
  throw ryInterpreterError(std::move(id), message);
}

}  // namespace

extern "C" {

void ryErrMsgIdAndTxt(const char* id, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = formatted(format, args);
  va_end(args);
  raise(id ? id : "", std::move(text));
}

void ryErrMsg(int code) {
  switch (code) {
    case ryERR_TOO_MANY_INPUTS:
      raise("ZELCOR:TooManyInputs", "Too many input arguments.");
    case ryERR_NOT_ENOUGH_INPUTS:
      raise("ZELCOR:NotEnoughInputs", "Not enough input arguments.");
    case ryERR_TOO_MANY_OUTPUTS:
      raise("ZELCOR:TooManyOutputs", "Too many output arguments.");
    default:
      raise("", "Error " + std::to_string(code) + " in a native function.");
  }
}

int ryGetLastErrIdAndMsg(const char** id, const char** message) {
  if (id) *id = lastError.id.c_str();
  if (message) *message = lastError.message.c_str();
  return lastError.set ? 1 : 0;
}

void rySetLastErrIdAndMsg(const char* id, const char* message) {
  try {
    lastError.set = id || message;
    lastError.id = id ? id : "";
    lastError.message = message ? message : "";
  } catch (...) {
    lastError = LastError();
  }
}

ryErrorMode ryGetErrorMode(void) { return errorMode; }

ryErrorMode rySetErrorMode(ryErrorMode mode) {
  const ryErrorMode previous = errorMode;
  errorMode = mode;
  return previous;
}

}
