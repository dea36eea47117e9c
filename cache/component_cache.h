// The per-user component cache: one folder per component under the cache
// folder, shared by every process of the user.  Within a process the mutex
// serialises every access and release-time update; across processes the
// root lock serialises every change to the cache folder, and each component
// folder carries a read/write lock: read while in use, write to fill or to
// evict.  Lock order: global runtime lock, mutex, root lock, component lock.
#ifndef ZAN_CACHE_COMPONENT_CACHE_H
#define ZAN_CACHE_COMPONENT_CACHE_H

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "archive/extracted_component.h"
#include "zanqob/extractor.h"
#include "fsvc/directory_exclusive_lock.h"
#include "paths/path_string.h"

class zanComponentCacheIndex;

class zanComponentCache {
 public:
  zanComponentCache(const char* cacheDir, std::uint64_t sizeLimit);
  ~zanComponentCache();
  zanComponentCache(const zanComponentCache&) = delete;
  zanComponentCache& operator=(const zanComponentCache&) = delete;

  // The component's extraction, read-locked while the result lives; made
  // with `extractor` when the cache has no valid one.  Throws
  // zanCacheExtractionError for every failure it detects.
  static std::shared_ptr<zanExtractedComponent> getComponent(
      const std::shared_ptr<zanComponentCache>& cache, const std::string& key,
      const zanExtractor& extractor);

  // Removes least recently used components that nobody uses until the
  // cache fits its limit.  False when the root lock is not held.
  bool doMaintenance(const std::shared_ptr<zanComponentCacheIndex>& index);
  // Stamps the key's entry with the current time; false when the root lock
  // is not held or the key has no entry.
  bool updateLastUsed(const std::shared_ptr<zanComponentCacheIndex>& index,
                      const std::string& key);

  const fsPathString& root() const { return root_; }
  std::uint64_t sizeLimit() const { return sizeLimit_; }

 private:
  friend class zanUpdateComponentLastUsedAndDoMaintenance;

  std::shared_ptr<zanExtractedComponent> access(const std::shared_ptr<zanComponentCache>& self,
                                                const std::string& key,
                                                const zanExtractor& extractor);
  // Drops the key's entry when its folder lost its stamp and nobody holds it.
  void dropEntryWithoutStamp(const std::shared_ptr<zanComponentCacheIndex>& index,
                             const std::string& key);
  bool rootLockHeld() const;
  std::shared_ptr<zanComponentCacheIndex> openIndex() const;

  fsPathString root_;
  fsDirectoryExclusiveLock rootLock_;
  std::map<std::string, std::weak_ptr<zanExtractedComponent>> live_;
  std::uint64_t sizeLimit_;
  std::timed_mutex mutex_;
};

// The process's cache, made on first use; null when the default cache
// root cannot be used safely.
std::shared_ptr<zanComponentCache> getComponentCache();

// The process's reference to the component cache, filled on first use;
// defined among the load-time objects.
extern std::shared_ptr<zanComponentCache> zanProcessComponentCache;

#endif
