// The script reader interface: the engine asks it for the content of a
// script file by path instead of opening the file itself.
#ifndef PLSERVICES_QFILE_READER_H
#define PLSERVICES_QFILE_READER_H

#include <stdint.h>

#include "kit/warnings.h"  // ktMemoryContext

// 0 success, 1 the entry failed to open, 2 the entry yielded no content.
typedef int32_t ioErrorMessage;

class QfileReader {
 public:
  QfileReader();
  virtual ~QfileReader();
  QfileReader(const QfileReader&) = delete;
  QfileReader& operator=(const QfileReader&) = delete;

  // The content of the file at path (system form) as a NUL-terminated block
  // allocated with ktMalloc in the given memory context; the caller frees
  // it with ktFree.  length receives the size without the NUL.  Null on
  // failure, with *error set.  length and error may be null.
  virtual char* read(uint64_t* length, ktMemoryContext* context, const char* path,
                     ioErrorMessage* error) = 0;
};

#endif
