#include "cache/cache_log.h"

#include <ostream>

void zanLogCacheEntry(const zanCacheIndexEntry& entry) {
  zanCacheLog << entry.name << std::endl;
  zanCacheLog << entry.dir << std::endl;
  zanCacheLog << entry.bytes_used << std::endl;
  zanCacheLog << zanFormatCacheTime(entry.last_used) << std::endl;
}
