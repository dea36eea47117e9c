#include "cache/cache_log.h"

#include <ostream>

void zanLogCacheEntry(const zanCacheIndexEntry& entry) {
  if (!zanCacheLog.enabled()) return;  // nothing formatted for a log that is off
  zanCacheLog << entry.name << std::endl;
  zanCacheLog << entry.dir << std::endl;
  zanCacheLog << entry.bytes_used << std::endl;
  zanCacheLog << zanFormatCacheTime(entry.last_used) << std::endl;
}
