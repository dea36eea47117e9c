#include "archive/code_file_reader_script.h"

#include <cstring>
#include <iostream>

#include "archive/code_file_reader_message.h"
#include "core/message_ids.h"
#include "kit/allocator.h"

namespace {

void setError(ioErrorMessage* error, ioErrorMessage value) {
  if (error) *error = value;
}

}  // namespace

WenQfileReader::WenQfileReader() : context_(-1) {}

WenQfileReader::WenQfileReader(int context, const char* root)
    : root_(root ? root : ""), context_(context) {}

WenQfileReader::~WenQfileReader() = default;

char* WenQfileReader::read(uint64_t* length, ktMemoryContext*, const char* path,
                           ioErrorMessage* error) {
  if (!path || !*path) return nullptr;
  if (!factory_.open(path)) {
    setError(error, 1);
    zanPrintMessageToStream(std::cerr, ZANQOB_FILE_READ_FAILED);
    return nullptr;
  }
  PKAFileReader* reader = factory_.makeReader();
  PKAReadInfo info;
  PKAByteArray content;
  if (reader) content.borrow(*reader->load(info));
  if (content.size() == 0) {
    setError(error, 2);
    if (reader && reader->ok()) {
      zanPrintMessageToStream(std::cerr, ZANQOB_FILE_EMPTY);
    } else if (!reader || reader->errorCode() == kPKAShortRead) {
      // The file could not be read whole: a failed read, not an empty file.
      zanPrintMessageToStream(std::cerr, ZANQOB_FILE_READ_FAILED);
    } else if (!std::strstr(path, root_.c_str())) {
      zanPrintMessageToStream(std::cerr, ZANQOB_FILE_NOT_IN_PKA, path, root_.c_str());
    }
    return nullptr;
  }
  const std::size_t size = static_cast<std::size_t>(content.size());
  char* copy = static_cast<char*>(ktMalloc(size + 1));
  if (!copy) throw std::bad_alloc();
  std::memcpy(copy, content.data(), size);
  copy[size] = '\0';
  if (length) *length = content.size();
  content.clear();
  factory_.close();
  setError(error, 0);
  return copy;
}
