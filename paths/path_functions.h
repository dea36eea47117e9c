// Small functions on path strings: resolving against a base directory, the
// archive extension, a directory's size, and PATH-style lists.
#ifndef ZANQOB_PATHS_PATH_FUNCTIONS_H
#define ZANQOB_PATHS_PATH_FUNCTIONS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "paths/path_string.h"

// The path placed in the base directory; an absolute path stays as it is, a
// path rooted at "\" takes the base's drive or network server.  The result
// carries the path's own normaliser.
fsPathString zanResolvePath(const fsPathString& path, const std::string& baseDirectory);

// The path with ".pka" added unless its extension is exactly "pka".
fsPathString zanEnsurePkaExtension(fsPathString path);

// Bytes of the regular files below the directory; links are not followed.
std::uint64_t zanDirectorySize(fsPathString directory);

// Appends the items of a ';'-separated list (blanks around items dropped,
// empty items skipped) to `out`, each a well-formed path.
void splitPathList(std::vector<fsPathString>& out, const char* text, std::size_t length);
void splitPathList(std::vector<fsPathString>& out, const char* text);
// Empties `out` first.
void splitPathListInto(std::vector<fsPathString>& out, const char* text);
void splitPathList(std::vector<fsPathString>* out, const char* const* text);
std::vector<fsPathString> splitPathList(const char* text);

#endif
