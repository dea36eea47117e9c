// A component's directory lists (search path, Java class path) made
// absolute below the component directory, with only what exists kept.
#ifndef ZANQOB_CORE_INSTANCES_INSTANCE_PATH_LIST_H
#define ZANQOB_CORE_INSTANCES_INSTANCE_PATH_LIST_H

#include <cstdint>
#include <memory>

#include "paths/path_string.h"

// Fills *list with a null-terminated array of count + 1 slots (the utility
// library's allocator; each kept path a separate block) and *kept with the
// number of paths kept.  Each entry has its path macros expanded, is
// resolved against the component directory and made canonical; entries
// that name nothing are left out silently, and files (other than ".jar"
// files in jar mode) with a message.  A null entry list or a count below 1
// gives an empty list.  False when an out address is null or an
// allocation fails; nothing is then left allocated.
bool zanBuildComponentPathList(const fsPathString& componentDir, const char* const* entries,
                               std::int32_t count, char*** list, std::uint32_t* kept,
                               bool jarMode);

// Frees such a list; null is ignored.
void zanFreeComponentPathList(char** list);

struct zanComponentPathListDeleter {
  void operator()(char** list) const noexcept { zanFreeComponentPathList(list); }
};
using zanComponentPathListPtr = std::unique_ptr<char*, zanComponentPathListDeleter>;

#endif
