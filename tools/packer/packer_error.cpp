#include "packer/packer_error.h"

#include <cerrno>
#include <cstring>

namespace zanpack {

void throwSystemError(const std::string& what) {
  int err = errno;
  throw Error(what + ": " + std::strerror(err));
}

}  // namespace zanpack
