/* File utilities of the exported C interface.  Paths are NUL-terminated
 * texts in the system's form (backslash separators).
 */
#ifndef ZANQOB_FILE_UTILITIES_H
#define ZANQOB_FILE_UTILITIES_H

#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#include "zanqob/export.h"

/* Writes the directory part of the canonical form of `path` into `out`:
 * the text before its last separator (a bare network root "\\server" is
 * all directory; a path without a separator has an empty directory part),
 * cut to outSize - 1 characters and ended by a NUL.  With outSize 0 nothing
 * is written. */
ZANQOB_C_API void separatePathName(const char* path, char* out, uint64_t outSize) ZANQOB_NOEXCEPT;

/* Removes the directory and everything below it, quietly.  Symbolic links
 * are removed themselves, never followed.  True when the directory is gone
 * (a directory that never existed included); false for a null argument or
 * when part of the tree could not be removed.  Like rm, it refuses an empty
 * text, a file-system root, ".", ".." and a text ending in "." or "..":
 * false, with nothing touched. */
ZANQOB_C_API bool zanRemoveDirectory(const char* directory) ZANQOB_NOEXCEPT;

#endif
