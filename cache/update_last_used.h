// The action a cache component runs when its last holder lets it go: the
// component leaves the process's table, its entry gets a fresh last-used
// time and maintenance runs.  It keeps the cache alive until it has run.
#ifndef ZAN_CACHE_UPDATE_LAST_USED_H
#define ZAN_CACHE_UPDATE_LAST_USED_H

#include <memory>
#include <string>

class zanComponentCache;

class zanUpdateComponentLastUsedAndDoMaintenance {
 public:
  zanUpdateComponentLastUsedAndDoMaintenance(std::shared_ptr<zanComponentCache> cache,
                                             std::string key)
      : cache_(std::move(cache)), key_(std::move(key)) {}
  // File-service failures end it silently; the index keeps the older time.
  void operator()() const;

 private:
  std::shared_ptr<zanComponentCache> cache_;
  std::string key_;
};

#endif
