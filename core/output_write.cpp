#include <unistd.h>

#include "zanqob/messages.h"

extern "C" ZANQOB_API int zanWrite(int fd, const void* buffer, unsigned int count) noexcept {
  return static_cast<int>(::write(fd, buffer, count));
}
