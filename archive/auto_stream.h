// An input stream that owns its stream buffer.
#ifndef ZAN_ARCHIVE_AUTO_STREAM_H
#define ZAN_ARCHIVE_AUTO_STREAM_H

#include <istream>
#include <memory>
#include <streambuf>

class zanAutoStream : public std::istream {
 public:
  explicit zanAutoStream(std::unique_ptr<std::streambuf> buffer)
      : std::istream(buffer.get()), buffer_(std::move(buffer)) {}
  zanAutoStream(const zanAutoStream&) = delete;
  zanAutoStream& operator=(const zanAutoStream&) = delete;

 private:
  std::unique_ptr<std::streambuf> buffer_;
};

#endif
