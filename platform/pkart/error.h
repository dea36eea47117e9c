// Failure inside the archive runtime.  Never leaves the runtime: the public
// operations report it through the error handler and return false.
#ifndef PKART_ERROR_H
#define PKART_ERROR_H

#include <stdexcept>
#include <string>

class pkartError : public std::runtime_error {
 public:
  explicit pkartError(const std::string& text) : std::runtime_error(text) {}
};

// "<what>: <strerror(errno)>" as a pkartError.
[[noreturn]] void pkartThrowSystemError(const std::string& what);

#endif
