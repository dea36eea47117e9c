#include "archive/code_file_reader.h"

#include <limits>

#include "kit/allocator.h"

PKAReadInfo::~PKAReadInfo() {
  if (allocated) ktFree(text);
}

PKAFileReader::~PKAFileReader() = default;

const char* PKAFileReader::transformName() const { return ""; }

std::uint32_t PKAFileReader::read(void* buffer, std::uint32_t count, PKAReadInfo&) {
  error_ = 0;
  return read(buffer, count);
}

PKAByteArray* PKAFileReader::load() {
  PKAReadInfo info;
  return load(info);
}

bool PKAFileReader::streamUsable() const { return stream_ && stream_->rdbuf() && stream_->good(); }

std::int32_t PKAFileReader::streamStatus() const {
  if (!stream_ || !stream_->rdbuf()) return kPKANoStream;
  if (!stream_->good()) return kPKAStreamNotGood;
  return 0;
}

PKAByteArray* PKAFileReader::load(PKAReadInfo&) {
  error_ = 0;
  content_.clear();
  if (!streamUsable()) return &content_;
  const std::istream::pos_type start = stream_->tellg();
  stream_->seekg(0, std::ios::end);
  const std::istream::pos_type end = stream_->tellg();
  stream_->seekg(0, std::ios::beg);
  if (start == std::istream::pos_type(-1) || end == std::istream::pos_type(-1) || !stream_->good()) {
    // A stream that cannot be measured is never read into a guessed size.
    error_ = kPKAShortRead;
    return &content_;
  }
  const std::uint64_t length = static_cast<std::uint64_t>(static_cast<std::streamoff>(end));
  if (length > static_cast<std::uint64_t>(std::numeric_limits<std::streamsize>::max())) {
    error_ = kPKAShortRead;
    return &content_;
  }
  if (length == 0) return &content_;
  unsigned char* bytes = content_.allocate(length);
  stream_->read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(length));
  if (static_cast<std::uint64_t>(stream_->gcount()) != length) {
    // Fewer bytes than the stated length: the rest of the block would be
    // uninitialised memory.
    content_.clear();
    error_ = kPKAShortRead;
    return &content_;
  }
  stream_->seekg(start);
  return &content_;
}
