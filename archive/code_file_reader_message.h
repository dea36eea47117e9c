// Catalogue messages of the code-file readers, written to a stream.
#ifndef ZANQOB_ARCHIVE_CODE_FILE_READER_MESSAGE_H
#define ZANQOB_ARCHIVE_CODE_FILE_READER_MESSAGE_H

#include <cstdarg>
#include <ostream>

// Formats message id with its arguments into a 2048-byte buffer of the
// call, appends a newline, writes the text to out and flushes it; returns
// the formatter's result plus 2.  A formatter result n below 1 writes
// nothing and gives n + 1.
int zanPrintMessageToStream(std::ostream& out, int id, ...);
int zanPrintMessageToStreamV(std::ostream& out, int id, va_list args);

#endif
