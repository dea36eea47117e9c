// Where archive bytes come from: a file descriptor or a standard input
// stream, read sequentially from where it stands.
#ifndef PKART_BYTE_SOURCE_H
#define PKART_BYTE_SOURCE_H

#include <cstddef>
#include <istream>

#include "pkart/unique_fd.h"

class pkartByteSource {
 public:
  virtual ~pkartByteSource() = default;
  // Bytes read (0 at the end), or -1 on a read error.  Never throws.
  virtual long read(void* buffer, std::size_t size) noexcept = 0;
};

class pkartFileSource : public pkartByteSource {
 public:
  explicit pkartFileSource(pkartUniqueFd fd) : fd_(std::move(fd)) {}
  long read(void* buffer, std::size_t size) noexcept override;

 private:
  pkartUniqueFd fd_;
};

class pkartStreamSource : public pkartByteSource {
 public:
  explicit pkartStreamSource(std::istream& stream) : stream_(stream) {}
  long read(void* buffer, std::size_t size) noexcept override;

 private:
  std::istream& stream_;
};

#endif
