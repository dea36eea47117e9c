// The readers for a directory, a link and a plain file.
#ifndef ZANQOB_ARCHIVE_CODE_FILE_READER_KINDS_H
#define ZANQOB_ARCHIVE_CODE_FILE_READER_KINDS_H

#include <string>

#include "archive/code_file_reader.h"

// An entry without content of its own: every load is empty.
class PKAEmptyEntryReader : public PKAFileReader {
 public:
  using PKAFileReader::load;
  PKAByteArray* load(PKAReadInfo& info) override;
  std::int32_t streamStatus() const override { return 0; }
  const std::string& path() const { return path_; }

 protected:
  explicit PKAEmptyEntryReader(const char* path);

 private:
  std::string path_;
};

// A directory: a read delivers 0.
class PKADirectoryReader : public PKAEmptyEntryReader {
 public:
  explicit PKADirectoryReader(const char* path) : PKAEmptyEntryReader(path) {}
  using PKAFileReader::read;
  std::uint32_t read(void* buffer, std::uint32_t count) override;
};

// An entry marked as a link: a read loads and delivers what it copied.
class PKASymbolicLinkReader : public PKAEmptyEntryReader {
 public:
  explicit PKASymbolicLinkReader(const char* path) : PKAEmptyEntryReader(path) {}
  using PKAFileReader::read;
  std::uint32_t read(void* buffer, std::uint32_t count) override;
};

// A plain file read as it is.
class PKAFileReaderWithoutTransform : public PKAFileReader {
 public:
  explicit PKAFileReaderWithoutTransform(std::istream* stream);
  using PKAFileReader::read;
  // Up to count bytes from the stream; end of file ends hasMore.
  std::uint32_t read(void* buffer, std::uint32_t count) override;
};

#endif
