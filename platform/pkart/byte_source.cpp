#include "pkart/byte_source.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

pkartFileSource::pkartFileSource(pkartUniqueFd fd) : fd_(std::move(fd)) {
  struct stat st {};
  if (fd_.valid() && ::fstat(fd_.get(), &st) == 0 && S_ISREG(st.st_mode)) {
    regular_ = true;
    end_ = static_cast<std::int64_t>(st.st_size);
  }
}

long pkartFileSource::read(void* buffer, std::size_t size) noexcept {
  for (;;) {
    ssize_t n = regular_ ? ::pread(fd_.get(), buffer, size, static_cast<off_t>(offset_))
                         : ::read(fd_.get(), buffer, size);
    if (n >= 0) {
      offset_ += n;
      return static_cast<long>(n);
    }
    if (errno != EINTR) return -1;
  }
}

// Never past the size the file had when it was opened: bytes beyond are read,
// so that an archive that ends early is found out by its reader.
std::int64_t pkartFileSource::skip(std::int64_t size) noexcept {
  if (!regular_ || size <= 0) return 0;
  const std::int64_t passed = std::min(size, std::max<std::int64_t>(end_ - offset_, 0));
  offset_ += passed;
  return passed;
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
