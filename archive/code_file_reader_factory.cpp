#include "archive/code_file_reader_factory.h"

#include <sys/stat.h>

#include <iostream>

#include "archive/code_file_reader_kinds.h"
#include "win/crt.h"

PKAFileReaderFactory::FileStream::FileStream(std::FILE* f)
    : file(f), buffer(f, std::ios::in | std::ios::binary), stream(&buffer) {}

PKAFileReaderFactory::FileStream::~FileStream() {
  buffer.close();  // flushes the buffer's view; the file itself stays open
  std::fclose(file);
}

PKAFileReaderFactory::~PKAFileReaderFactory() { close(); }

void PKAFileReaderFactory::close() {
  reader_.reset();  // the reader refers to the stream
  stream_.reset();
  isLink_ = false;
  isDirectory_ = false;
}

bool PKAFileReaderFactory::open(const char* path) {
  close();
  path_ = path;
  struct stat st {};
  if (!path || winStat(path, &st) != 0) return false;
  if (S_ISDIR(st.st_mode)) {
    isDirectory_ = true;
    return true;
  }
  std::FILE* file = S_ISREG(st.st_mode) ? winFopen(path, "rb") : nullptr;
  if (!file) {
    std::cerr << "\nCOULD NOT OPEN FILE: " << path << "!" << std::endl;
    return false;
  }
  stream_ = std::make_unique<FileStream>(file);
  return true;
}

PKAFileReader* PKAFileReaderFactory::makeReader() {
  reader_.reset();
  if (isDirectory_) {
    reader_ = std::make_unique<PKADirectoryReader>(path_);
  } else if (isLink_) {
    reader_ = std::make_unique<PKASymbolicLinkReader>(path_);
  } else if (stream_ && stream_->stream.good()) {
    PKATransform* transform = chain_ ? chain_->lookup(path_) : nullptr;
    if (transform) {
      reader_ = std::make_unique<PKAFileReaderWithTransform>(&stream_->stream, transform);
    } else {
      reader_ = std::make_unique<PKAFileReaderWithoutTransform>(&stream_->stream);
    }
  }
  return reader_.get();
}

void PKAFileReaderFactory::addTransform(const std::vector<std::string>* extensions,
                                        std::unique_ptr<PKATransform> transform) {
  if (!chain_) chain_ = std::make_unique<PKATransformChain>();
  chain_->append(extensions, std::move(transform));
}
