// A libarchive reader restricted to the tar format and the gzip filter,
// pulling its bytes from a pkartByteSource.  It counts every byte it pulls
// and remembers the last four, so that after the tar body the rest of the
// source can be drained and the archive's trailing data block checked.
//
// A member stored whole in an uncompressed archive file can be passed over
// instead of read (storedRange, skipData), so that its bytes go from file to
// file without this process reading them.  While that is possible, headers
// are read one tar block at a time, so that no member's data is read ahead.
#ifndef PKART_ARCHIVE_READER_H
#define PKART_ARCHIVE_READER_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pkart/byte_source.h"

struct archive;
struct archive_entry;

// Where a member's bytes lie in the archive file.
struct pkartStoredRange {
  int file = -1;
  std::int64_t offset = 0;
  std::int64_t size = 0;
};

class pkartArchiveReader {
 public:
  // Opens the reader; throws pkartError when the source holds no readable
  // tar body.  `name` only labels error texts.
  pkartArchiveReader(pkartByteSource& source, std::string name);
  ~pkartArchiveReader();
  pkartArchiveReader(const pkartArchiveReader&) = delete;
  pkartArchiveReader& operator=(const pkartArchiveReader&) = delete;

  // The next member's header, or null after the last member.
  archive_entry* nextEntry();
  // Feeds the current member's data to sink(offset, bytes, size).
  template <class Sink>
  void readData(Sink&& sink);
  // True, with the range filled, when the current member (`entry`) lies whole
  // and unchanged in the archive file: a file source, no compression, no
  // holes, its size known, and copies not given up.
  bool storedRange(archive_entry* entry, pkartStoredRange* range);
  // Passes over the current member's data without reading it.
  void skipData();
  // Copies out of this archive file do not work; every member is read.
  void stopCopying();
  // Reads the source to its end and checks that it closes with a data block:
  // its last four bytes hold the block's size, at least 8192 and no more than
  // the bytes read.  Throws pkartError otherwise.
  void checkTrailingBlock();

  const std::string& name() const { return name_; }
  archive* handle() { return archive_.get(); }
  [[noreturn]] void fail(const std::string& what);

 private:
  struct Closer {
    void operator()(archive* a) const;
  };
  static long onRead(archive*, void* self, const void** buffer);
  static std::int64_t onSkip(archive*, void* self, std::int64_t request);
  long pull();
  bool nextBlock(const void** data, std::size_t* size, std::int64_t* offset);
  bool copying();

  pkartByteSource& source_;
  std::string name_;
  std::vector<unsigned char> buffer_;
  std::size_t chunk_;  // the bytes the next pull asks for
  std::uint64_t total_ = 0;
  unsigned char tail_[4] = {0, 0, 0, 0};
  int tailSize_ = 0;  // how many of tail_ are known: a skip forgets them
  bool sourceFailed_ = false;
  bool copiesGivenUp_ = false;
  std::unique_ptr<archive, Closer> archive_;
};

template <class Sink>
void pkartArchiveReader::readData(Sink&& sink) {
  chunk_ = buffer_.size();
  const void* data = nullptr;
  std::size_t size = 0;
  std::int64_t offset = 0;
  while (nextBlock(&data, &size, &offset)) sink(offset, data, size);
}

#endif
