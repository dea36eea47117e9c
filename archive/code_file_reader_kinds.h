// The readers for a directory, a link and a plain file.
#ifndef ZANQOB_ARCHIVE_CODE_FILE_READER_KINDS_H
#define ZANQOB_ARCHIVE_CODE_FILE_READER_KINDS_H

#include <string>

#include "archive/code_file_reader.h"

// A directory has no content: every load is empty and a read delivers 0.
class PKADirectoryReader : public PKAFileReader {
 public:
  explicit PKADirectoryReader(const char* path);
  using PKAFileReader::load;
  using PKAFileReader::read;
  std::uint32_t read(void* buffer, std::uint32_t count) override;
  PKAByteArray* load(PKAReadInfo& info) override;
  std::int32_t streamStatus() const override { return 0; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// An entry marked as a link; loads as a directory does.
class PKASymbolicLinkReader : public PKAFileReader {
 public:
  explicit PKASymbolicLinkReader(const char* path);
  using PKAFileReader::load;
  using PKAFileReader::read;
  std::uint32_t read(void* buffer, std::uint32_t count) override;
  PKAByteArray* load(PKAReadInfo& info) override;
  std::int32_t streamStatus() const override { return 0; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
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
