// The per-user component cache.
//
//  1. Components started through the cache are extracted once into a folder
//     of their own under the cache folder and reused by every later start,
//     in any process of the same user.
//  2. QOB_CACHE_ROOT names the folder that holds the cache folder (default
//     "$TEMP\$USER"); "$TEMP", "$USER", "$LOCAL_APPDATA", "$APPDATA" and
//     "$COMMON_APPDATA" in it are replaced.  The size limit is the number in
//     the cache folder's ".max_size", else QOB_CACHE_SIZE, else 32 MiB.
//  3. QOB_CACHE_VERBOSE set to anything but "off" logs the cache's work on
//     standard error.
#ifndef ZANQOB_COMPONENT_CACHE_H
#define ZANQOB_COMPONENT_CACHE_H

#include <string>

#include "zanqob/export.h"

// The cache folder: the cache root joined with "qobCache7.13".
ZANQOB_API std::string zanGetComponentCacheDir();

#endif
