// Where archive bytes come from: a file or a standard input stream, read
// sequentially.
#ifndef PKART_BYTE_SOURCE_H
#define PKART_BYTE_SOURCE_H

#include <cstddef>
#include <cstdint>
#include <istream>

#include "pkart/unique_fd.h"

class pkartByteSource {
 public:
  virtual ~pkartByteSource() = default;
  // Bytes read (0 at the end), or -1 on a read error.  Never throws.
  virtual long read(void* buffer, std::size_t size) noexcept = 0;
  // Moves on by up to `size` bytes without reading them; the bytes passed,
  // 0 when the source cannot skip (its bytes must then be read).
  virtual std::int64_t skip(std::int64_t /*size*/) noexcept { return 0; }
  // A regular file whose byte at offset k is the k-th byte this source
  // gives, so that ranges of it can be copied without reading them; -1 when
  // the source is no such file.
  virtual int file() const noexcept { return -1; }
};

// Reads a file from its first byte on, by position, so that skipping over
// bytes costs no system call.  A file that is not a regular one (a pipe) is
// read where it stands and cannot skip.
class pkartFileSource : public pkartByteSource {
 public:
  explicit pkartFileSource(pkartUniqueFd fd);
  long read(void* buffer, std::size_t size) noexcept override;
  std::int64_t skip(std::int64_t size) noexcept override;
  int file() const noexcept override { return regular_ ? fd_.get() : -1; }

 private:
  pkartUniqueFd fd_;
  bool regular_ = false;
  std::int64_t offset_ = 0;
  std::int64_t end_ = 0;  // the file's size when it was opened
};

class pkartStreamSource : public pkartByteSource {
 public:
  explicit pkartStreamSource(std::istream& stream) : stream_(stream) {}
  long read(void* buffer, std::size_t size) noexcept override;

 private:
  std::istream& stream_;
};

#endif
