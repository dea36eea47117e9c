#include "ry/error.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

std::string formatted(const char* format, va_list args) {
  if (!format) return std::string();
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return std::string();
  std::vector<char> buf(static_cast<size_t>(n) + 1);
  std::vsnprintf(buf.data(), buf.size(), format, args);
  return std::string(buf.data(), static_cast<size_t>(n));
}

}  // namespace

extern "C" {

void ryErrMsgIdAndTxt(const char* id, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = formatted(format, args);
  va_end(args);
  throw ryInterpreterError(id ? id : "", text);
}

void ryErrMsg(const char* message) { throw ryInterpreterError("", message ? message : ""); }

}
