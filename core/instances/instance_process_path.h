// The component's library directories added to the process's PATH.
#ifndef ZANQOB_CORE_INSTANCES_INSTANCE_PROCESS_PATH_H
#define ZANQOB_CORE_INSTANCES_INSTANCE_PROCESS_PATH_H

#include <cstddef>

#include "paths/path_string.h"

// Each entry, placed below the component directory (an empty or null entry
// is the component directory itself), is appended to PATH unless PATH
// already holds it (separators of either kind and letter case aside).  PATH
// is the operating system's ':' list and is written back so, with '/'
// separators.  An entry list that is null with a non-zero count, and a
// directory that holds the list separator (it would add several
// directories), fail with PATH unchanged.  The additions stay for the rest
// of the process.
bool zanAppendToProcessPath(const fsPathString& componentDir, const char* const* entries,
                            std::size_t count);

#endif
