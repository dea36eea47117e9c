// Least-recently-used eviction over the index's entries.  The walk decides
// the order and when to stop; the caller's attempt does the locking and the
// removal on disk, so the policy can be exercised without either.
#ifndef ZAN_CACHE_CACHE_EVICTION_H
#define ZAN_CACHE_CACHE_EVICTION_H

#include <cstdint>
#include <functional>

#include "cache/cache_index_entry.h"

enum class zanEvictionOutcome {
  removed,  // the folder is gone: the entry goes and its bytes no longer count
  refused,  // someone uses or fills it: keep it and try the next one
  kept,     // the removal failed: keep the entry for a later run
  missing,  // the folder had already gone: drop the entry, the total stays
};

typedef std::function<zanEvictionOutcome(const zanCacheIndexEntry&)> zanEvictionAttempt;

// Walks the entries from the least recently used one while `total` is above
// `limit`, skipping entries whose folder name is empty or unsafe, and applies
// each outcome to the entries.  Returns the total that is left.
std::uint64_t zanEvictLeastRecentlyUsed(zanCacheIndexEntries& entries, std::uint64_t total,
                                        std::uint64_t limit, const zanEvictionAttempt& attempt);

#endif
