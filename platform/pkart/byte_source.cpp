#include "pkart/byte_source.h"

#include <cerrno>

long pkartFileSource::read(void* buffer, std::size_t size) noexcept {
  for (;;) {
    ssize_t n = ::read(fd_.get(), buffer, size);
    if (n >= 0) return static_cast<long>(n);
    if (errno != EINTR) return -1;
  }
}

// A stream whose exception mask is set may throw from read(); that counts as
// a read error like badbit does.
long pkartStreamSource::read(void* buffer, std::size_t size) noexcept {
  try {
    if (stream_.eof()) return 0;
    stream_.read(static_cast<char*>(buffer), static_cast<std::streamsize>(size));
    if (stream_.bad()) return -1;
    return static_cast<long>(stream_.gcount());
  } catch (...) {
    return -1;
  }
}
