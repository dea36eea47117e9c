/*
 * Turns errno into a pkartError, saving it before string building can change it.
 */
#include "pkart/error.h"

#include <cerrno>
#include <cstring>

void pkartThrowSystemError(const std::string& what) {
  int err = errno;
  throw pkartError(what + ": " + std::strerror(err));
}
