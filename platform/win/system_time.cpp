#include "win/system_time.h"

#include <time.h>

extern "C" void GetSystemTimeAsFileTime(LPFILETIME time) {
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  // Microseconds are all the real-time clock is promised to give.
  const std::uint64_t micros =
      static_cast<std::uint64_t>(now.tv_sec) * 1000000ULL +
      static_cast<std::uint64_t>(now.tv_nsec) / 1000ULL;
  const std::uint64_t ticks = kFileTimeUnixEpoch + micros * 10ULL;
  time->dwLowDateTime = static_cast<std::uint32_t>(ticks & 0xFFFFFFFFULL);
  time->dwHighDateTime = static_cast<std::uint32_t>(ticks >> 32);
}
