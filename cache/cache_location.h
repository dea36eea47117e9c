// Where the cache lies and the settings read from the environment.
#ifndef ZAN_CACHE_CACHE_LOCATION_H
#define ZAN_CACHE_CACHE_LOCATION_H

#include <cstdint>
#include <string>

#include "zanqob/component_cache.h"

// QOB_CACHE_ROOT, by default "$TEMP\$USER", with its folder words replaced.
std::string getComponentCacheRoot();

// QOB_CACHE_SIZE when it holds a size, else 32 MiB.
std::uint64_t zanCacheSizeFromEnvironment();

// Whether a QOB_CACHE_VERBOSE value switches the cache log on: set, not
// empty and not exactly "off".
bool zanCacheLogSwitchedOn(const char* value);

// The default root is a per-user folder inside the shared temporary folder:
// it is made private to the user when missing, and refused (with the
// catalogue's cache message) when it is a link, not a folder, or someone
// else's.  A root named in QOB_CACHE_ROOT is the user's choice and passes.
bool zanCacheRootUsable();

// Makes the folder (its parent must exist) private to the effective user,
// or makes one of the user's own that others may enter private again.
enum class zanPrivateFolder { ours, foreign, unmade };
zanPrivateFolder zanMakePrivateFolder(const std::string& posixPath);

#endif
