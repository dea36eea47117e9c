// Where a standalone application's or generated library's component
// archive lies: a separate file named after the component, found by the
// kind of target that the host is, and extracted next to it.
#ifndef ZANQOB_ARCHIVE_STANDALONE_LOCATION_H
#define ZANQOB_ARCHIVE_STANDALONE_LOCATION_H

#include <cstddef>
#include <string>

#include "paths/path_string.h"

// Kinds of target (the standalone initialiser's target type).
enum : int {
  zanTargetExecutable = 0,
  zanTargetSharedLibrary = 1,
  zanTargetPlugin = 2,
  zanTargetBlockFunction = 3,
  zanTargetArchive = 4,
};

// Bytes of the working buffer for a file name and for a found directory.
inline constexpr std::size_t zanStandaloneBufferSize = 2049;

// The directory that holds the component's archive: `directory` (the
// record's component_dir) when given and the archive is there, else what
// the search finds.  Empty when nothing is found, with the catalogue's
// message; nothing here throws on that path.
fsPathString locateStandaloneArchive(const char* name, const char* directory, int targetKind);

// The directory found for the target kind, or empty (kinds that are not
// searched print their message).
fsPathString findComponentDirectory(const char* name, int targetKind);

// The first of the current directory and the directories of the variable
// (the operating system's ':' list) that holds `file`, canonical and without
// a trailing separator (a root keeps its own), copied into `out`.  A
// directory whose text does not fit `size` bytes counts as not holding it.
bool searchDirectoryList(const char* variable, const char* file, char* out, std::size_t size);

bool fileExistsInDirectory(const fsPathString& directory, const char* file);

// directory\name with ".pka" added unless the extension already is "pka".
fsPathString makeArchivePath(const fsPathString& directory, const char* name);

// directory\name_qob, then \subdir when one is given; empty for an empty
// directory.
fsPathString makeStandaloneExtractionDir(const fsPathString& directory, const char* name,
                                         const char* subdir);

#endif
