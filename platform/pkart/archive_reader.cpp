/*
 * Feeds libarchive from a byte source through two callbacks: onRead hands over what pull reads,
 * and onSkip lets the source move on unread. Both add to total_, and pull keeps the latest four
 * bytes for the final check. chunk_ switches between one tar block, while members may be copied
 * from file to file, and the full buffer. Callers loop over nextEntry, read or skip each member's
 * data, and call checkTrailingBlock last.
 */
#include "pkart/archive_reader.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstring>

#include "pkart/error.h"

namespace {

constexpr std::size_t kReadChunk = 256 * 1024;
constexpr std::size_t kTarBlock = 512;
constexpr std::int32_t kMinimumBlockSize = 8192;

}  // namespace

void pkartArchiveReader::Closer::operator()(archive* a) const { archive_read_free(a); }

pkartArchiveReader::pkartArchiveReader(pkartByteSource& source, std::string name)
    : source_(source),
      name_(std::move(name)),
      buffer_(kReadChunk),
      chunk_(source.file() >= 0 ? kTarBlock : kReadChunk),
      archive_(archive_read_new()) {
  if (!archive_) throw pkartError(name_ + ": out of memory");
  if (archive_read_support_format_tar(handle()) != ARCHIVE_OK ||
      archive_read_support_filter_gzip(handle()) != ARCHIVE_OK) {
    fail("cannot set up the archive reader");
  }
  if (archive_read_open2(handle(), this, nullptr, &pkartArchiveReader::onRead,
                         &pkartArchiveReader::onSkip, nullptr) != ARCHIVE_OK) {
    fail("not a readable archive");
  }
  // The filter is known only once the archive is open, so a file source starts with 512-byte reads
  // and a gzip one switches to 256 KiB here.
  if (!copying()) chunk_ = kReadChunk;
}

pkartArchiveReader::~pkartArchiveReader() = default;

void pkartArchiveReader::fail(const std::string& what) {
  std::string text = name_ + ": " + what;
  const char* detail = archive_ ? archive_error_string(handle()) : nullptr;
  // pull reports a failed read as -1 without giving libarchive an error text, so this flag
  // supplies the reason.
  if (sourceFailed_) {
    text += " (read error)";
  } else if (detail && *detail) {
    text += " (";
    text += detail;
    text += ")";
  }
  throw pkartError(text);
}

long pkartArchiveReader::onRead(archive*, void* self, const void** buffer) {
  auto* reader = static_cast<pkartArchiveReader*>(self);
  *buffer = reader->buffer_.data();
  return reader->pull();
}

std::int64_t pkartArchiveReader::onSkip(archive*, void* self, std::int64_t request) {
  auto* reader = static_cast<pkartArchiveReader*>(self);
  const std::int64_t passed = reader->source_.skip(request);
  // Skipped bytes count in total_, but their values are unknown, so the tail starts afresh.
  if (passed > 0) {
    reader->total_ += static_cast<std::uint64_t>(passed);
    reader->tailSize_ = 0;
  }
  return passed;
}

long pkartArchiveReader::pull() {
  long n = source_.read(buffer_.data(), chunk_);
  if (n < 0) {
    sourceFailed_ = true;
    return -1;
  }
  std::size_t got = static_cast<std::size_t>(n);
  total_ += got;
  if (got >= 4) {
    std::memcpy(tail_, buffer_.data() + got - 4, 4);
    tailSize_ = 4;
  } else if (got > 0) {
    // A short read shifts the old tail: with 1 2 3 4 kept and the single byte 9 read, it becomes 2
    // 3 4 9.
    std::memmove(tail_, tail_ + got, 4 - got);
    std::memcpy(tail_ + 4 - got, buffer_.data(), got);
    tailSize_ = std::min(4, tailSize_ + static_cast<int>(got));
  }
  return n;
}

bool pkartArchiveReader::copying() {
  // Under a compression filter, member offsets are not positions in the file, so no range of it
  // could be copied.
  return !copiesGivenUp_ && source_.file() >= 0 &&
         archive_filter_code(handle(), 0) == ARCHIVE_FILTER_NONE;
}

archive_entry* pkartArchiveReader::nextEntry() {
  // readData leaves chunk_ at the full buffer size; without this reset, reading the next header
  // would pull member data along with it.
  if (copying()) chunk_ = kTarBlock;
  archive_entry* entry = nullptr;
  int status = archive_read_next_header(handle(), &entry);
  if (status == ARCHIVE_EOF) return nullptr;
  if (status != ARCHIVE_OK && status != ARCHIVE_WARN) fail("damaged archive member header");
  return entry;
}

bool pkartArchiveReader::nextBlock(const void** data, std::size_t* size, std::int64_t* offset) {
  la_int64_t at = 0;
  int status = archive_read_data_block(handle(), data, size, &at);
  if (status == ARCHIVE_EOF) return false;
  if (status != ARCHIVE_OK && status != ARCHIVE_WARN) fail("damaged archive member data");
  *offset = at;
  return true;
}

// Right after its header, a member's data starts at the byte the reader has
// consumed up to; a sparse member's stored bytes are not its contents.
bool pkartArchiveReader::storedRange(archive_entry* entry, pkartStoredRange* range) {
  if (!copying() || !archive_entry_size_is_set(entry) || archive_entry_sparse_count(entry) != 0)
    return false;
  range->file = source_.file();
  range->offset = archive_filter_bytes(handle(), 0);
  range->size = archive_entry_size(entry);
  return range->offset >= 0 && range->size >= 0;
}

void pkartArchiveReader::skipData() {
  const int status = archive_read_data_skip(handle());
  if (status != ARCHIVE_OK && status != ARCHIVE_WARN) fail("damaged archive member data");
}

void pkartArchiveReader::stopCopying() {
  copiesGivenUp_ = true;
  chunk_ = kReadChunk;
}

void pkartArchiveReader::checkTrailingBlock() {
  chunk_ = kReadChunk;
  // Ends on 0 and on -1 alike, hence the sourceFailed_ test after it. Draining overwrites buffer_,
  // which libarchive reads from, so no member can be read afterwards.
  while (pull() > 0) {
  }
  if (sourceFailed_) fail("read error");
  std::int32_t size = static_cast<std::int32_t>(static_cast<std::uint32_t>(tail_[0]) |
                                                static_cast<std::uint32_t>(tail_[1]) << 8 |
                                                static_cast<std::uint32_t>(tail_[2]) << 16 |
                                                static_cast<std::uint32_t>(tail_[3]) << 24);
  // The size is little-endian: tail bytes 00 20 00 00 give 8192, the least accepted, while 00 10
  // 00 00 give 4096 and throw. total_ counts source bytes, before any decompression.
  if (tailSize_ < 4 || total_ < static_cast<std::uint64_t>(kMinimumBlockSize) ||
      size < kMinimumBlockSize || static_cast<std::uint64_t>(size) > total_) {
    throw pkartError(name_ + ": the archive is truncated or has no data block");
  }
}
