// The cache log (QOB_CACHE_VERBOSE) and the helpers its writers share.
#ifndef ZAN_CACHE_CACHE_LOG_H
#define ZAN_CACHE_CACHE_LOG_H

#include <string>

#include "cache/cache_index_entry.h"
#include "fsvc/logger.h"

// Logs the entry's four lines.
void zanLogCacheEntry(const zanCacheIndexEntry& entry);

// The cache log on standard error, on when QOB_CACHE_VERBOSE asks for it;
// defined among the load-time objects.
extern fsLogger zanCacheLog;

#endif
