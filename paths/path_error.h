// Formatted path errors of the tree walks.
#ifndef ZANQOB_PATHS_PATH_ERROR_H
#define ZANQOB_PATHS_PATH_ERROR_H

// Formats the two texts with the printf-style format (two %s) into a
// 2048-byte buffer (a longer result is cut to 2047 characters) and writes it
// to the internal error writer, else to standard error, flushed.  No end of
// line is added.
void zanPrintPathError(const char* format, const char* first, const char* second);

#endif
