// Canonical absolute paths in the system's form.
#ifndef FSVC_CANONICAL_PATH_H
#define FSVC_CANONICAL_PATH_H

#include <cstddef>

// Writes into `out` (`size` bytes) the absolute form of the first `length`
// characters of `path` and returns `out`; null when there is none or it does
// not fit, and the caller keeps its own text.
//
// The form is worked out from the text, as the system's full-path call does:
// a relative path is placed in the current directory; separators become
// single backslashes; "." names go and ".." takes the name before it away
// (never the root); a final separator stays; case and links are left as they
// are, so the path need not exist.  Roots are "\", a drive ("C:\") and a
// network share ("\\server\share").  A drive-relative path ("C:x") has no
// absolute form here.
char* fsCanonicalizePath(char* out, std::size_t size, const char* path, std::size_t length);

#endif
