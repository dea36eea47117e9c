// The cache's paths, kept in the system's form, as the file calls take them.
#ifndef ZAN_CACHE_CACHE_PATHS_H
#define ZAN_CACHE_CACHE_PATHS_H

#include <string>

#include "paths/path_string.h"
#include "win/posix_path.h"

inline std::string zanCacheSystemPath(const fsPathString& path) {
  return winToPosixPath(path.str());
}

#endif
