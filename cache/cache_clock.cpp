#include "cache/cache_index_entry.h"

#include "win/system_time.h"

namespace pt = boost::posix_time;

pt::ptime zanCacheNow() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const std::uint64_t ticks =
      (static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  const std::uint64_t micros = (ticks - kFileTimeUnixEpoch) / 10;
  static const pt::ptime epoch(boost::gregorian::date(1970, 1, 1));
  return epoch + pt::microseconds(static_cast<std::int64_t>(micros));
}

