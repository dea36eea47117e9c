// The script reader handed to a runtime instance: serves the files of an
// extracted component, each read whole and copied once into a block of the
// runtime's memory.
#ifndef ZANQOB_ARCHIVE_CODE_FILE_READER_SCRIPT_H
#define ZANQOB_ARCHIVE_CODE_FILE_READER_SCRIPT_H

#include <string>

#include "archive/code_file_reader_factory.h"
#include "plservices/qfile_reader.h"

class WenQfileReader : public QfileReader {
 public:
  WenQfileReader();
  // root: the extracted component's directory, named in the message for a
  // file read from outside it.
  WenQfileReader(int context, const char* root);
  ~WenQfileReader() override;

  // A NUL-terminated copy of the file's content (freed with ktFree) and its
  // length, or null with *error 1 (the entry failed to open) or 2 (it gave
  // no content).  A null or empty path gives null and leaves length and
  // error alone.
  char* read(uint64_t* length, ktMemoryContext* context, const char* path,
             ioErrorMessage* error) override;

  PKAFileReaderFactory& factory() { return factory_; }
  int context() const { return context_; }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
  PKAFileReaderFactory factory_;
  int context_;
};

#endif
