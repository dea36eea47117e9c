// A failure of the packer, with a text meant for its user.
#ifndef PACKER_PACKER_ERROR_H
#define PACKER_PACKER_ERROR_H

#include <stdexcept>
#include <string>

namespace zanpack {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& text) : std::runtime_error(text) {}
};

// "<what>: <strerror(errno)>".
[[noreturn]] void throwSystemError(const std::string& what);

}  // namespace zanpack

#endif
