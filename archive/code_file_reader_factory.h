// Opens one entry of an extracted component at a time and makes the reader
// for its kind.
#ifndef ZANQOB_ARCHIVE_CODE_FILE_READER_FACTORY_H
#define ZANQOB_ARCHIVE_CODE_FILE_READER_FACTORY_H

#include <cstdio>
#include <ext/stdio_filebuf.h>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "archive/code_file_reader.h"
#include "archive/code_file_reader_transform.h"

class PKAFileReaderFactory {
 public:
  PKAFileReaderFactory() = default;
  ~PKAFileReaderFactory();
  PKAFileReaderFactory(const PKAFileReaderFactory&) = delete;
  PKAFileReaderFactory& operator=(const PKAFileReaderFactory&) = delete;

  // Closes what is held, then opens the entry (path in the system's form;
  // borrowed until the next open).  False when it does not exist or cannot
  // be opened; the latter also writes "COULD NOT OPEN FILE: " to standard
  // error.  Only directories and regular files open: anything else could
  // block the reader (a fifo) or has no content to give.
  bool open(const char* path);
  // The reader for the open entry, owned by the factory until the next
  // makeReader, open or close; null when there is nothing to read.
  PKAFileReader* makeReader();
  void close();
  // The list is borrowed and must outlive the factory.
  void addTransform(const std::vector<std::string>* extensions,
                    std::unique_ptr<PKATransform> transform);

  bool isDirectory() const { return isDirectory_; }

 private:
  // A C-library file read through a standard input stream.
  struct FileStream {
    explicit FileStream(std::FILE* file);
    ~FileStream();
    std::FILE* file;
    __gnu_cxx::stdio_filebuf<char> buffer;
    std::istream stream;
  };

  const char* path_ = nullptr;
  std::unique_ptr<PKAFileReader> reader_;
  std::unique_ptr<FileStream> stream_;
  std::unique_ptr<PKATransformChain> chain_;
  bool isLink_ = false;
  bool isDirectory_ = false;
};

#endif
