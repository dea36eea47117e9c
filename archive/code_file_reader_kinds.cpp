#include "archive/code_file_reader_kinds.h"

#include <algorithm>
#include <cstring>

namespace {

std::uint32_t copyContent(const PKAByteArray& content, void* buffer, std::uint32_t count) {
  const std::uint64_t n = std::min<std::uint64_t>(count, content.size());
  if (n != 0) std::memcpy(buffer, content.data(), static_cast<std::size_t>(n));
  return static_cast<std::uint32_t>(n);
}

}  // namespace

PKAEmptyEntryReader::PKAEmptyEntryReader(const char* path)
    : PKAFileReader(nullptr), path_(path ? path : "") {}

PKAByteArray* PKAEmptyEntryReader::load(PKAReadInfo&) {
  content_.clear();
  return &content_;
}

std::uint32_t PKADirectoryReader::read(void* buffer, std::uint32_t count) {
  copyContent(content_, buffer, count);
  return 0;
}

std::uint32_t PKASymbolicLinkReader::read(void* buffer, std::uint32_t count) {
  return copyContent(*load(), buffer, count);
}

PKAFileReaderWithoutTransform::PKAFileReaderWithoutTransform(std::istream* stream)
    : PKAFileReader(stream) {
  more_ = streamUsable();
}

std::uint32_t PKAFileReaderWithoutTransform::read(void* buffer, std::uint32_t count) {
  if (!stream_ || !stream_->rdbuf()) return kPKAReadFailed;
  std::uint32_t n = 0;
  if (stream_->good()) {
    stream_->read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
    n = static_cast<std::uint32_t>(stream_->gcount());
  }
  if (stream_->eof()) {
    more_ = false;
    return n;
  }
  return stream_->fail() ? kPKAReadFailed : n;
}
