#include "cache/update_last_used.h"

#include <mutex>

#include "cache/component_cache.h"
#include "cache/component_cache_index.h"
#include "cache/scoped_directory_lock.h"
#include "fsvc/errors.h"

void zanUpdateComponentLastUsedAndDoMaintenance::operator()() const {
  zanComponentCache& cache = *cache_;
  std::lock_guard<std::timed_mutex> hold(cache.mutex_);
  // A component made for the key since this one went is left in the table.
  const auto live = cache.live_.find(key_);
  if (live != cache.live_.end() && live->second.expired()) cache.live_.erase(live);
  try {
    const zanScopedDirectoryLock rootHold(cache.rootLock_);
    std::shared_ptr<zanComponentCacheIndex> index = cache.openIndex();
    cache.dropEntryWithoutStamp(index, key_);
    cache.updateLastUsed(index, key_);
    cache.doMaintenance(index);
  } catch (const fsNoSuchDirectory&) {
  } catch (const fsPermissionDenied&) {
  } catch (const fsFileAccessError&) {
  }
}
