// Copy of one file into a directory.
#ifndef ZANQOB_PATHS_COPY_FILE_H
#define ZANQOB_PATHS_COPY_FILE_H

#include <string>

// Copies `source` to `directory` + "\" + the part of `source` after its last
// backslash.  An existing target is replaced only with `overwrite`, never
// when it is the source itself, and never written through a link.  Times and
// attributes are not copied.  Every failure is printed; true on success.
bool zanCopyFileToDirectory(const std::string& source, const std::string& directory,
                            bool overwrite);

#endif
