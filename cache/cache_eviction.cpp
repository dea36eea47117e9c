#include "cache/cache_eviction.h"

#include "cache/cache_names.h"
#include "cache/cache_numbers.h"

std::uint64_t zanEvictLeastRecentlyUsed(zanCacheIndexEntries& entries, std::uint64_t total,
                                        std::uint64_t limit, const zanEvictionAttempt& attempt) {
  auto& byLastUsed = entries.get<zanCacheIndexView::byLastUsed>();
  auto it = byLastUsed.begin();
  while (total > limit && it != byLastUsed.end()) {
    // The cache folder itself and anything outside it are never candidates.
    if (!zanIsSafeCacheName(it->dir)) {
      ++it;
      continue;
    }
    switch (attempt(*it)) {
      case zanEvictionOutcome::removed:
        total = zanSaturatingSubtract(total, it->bytes_used);
        it = byLastUsed.erase(it);
        break;
      case zanEvictionOutcome::missing:
        it = byLastUsed.erase(it);
        break;
      case zanEvictionOutcome::refused:
      case zanEvictionOutcome::kept:
        ++it;
        break;
    }
  }
  return total;
}
