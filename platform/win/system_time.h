// The system clock in the form of the Windows file-time calls.
#ifndef ZAN_PLATFORM_WIN_SYSTEM_TIME_H
#define ZAN_PLATFORM_WIN_SYSTEM_TIME_H

#include <cstdint>

#ifndef ZAN_WIN_FILETIME_DEFINED
#define ZAN_WIN_FILETIME_DEFINED
// 100-nanosecond intervals since 1601-01-01 00:00 UTC, split in two halves.
typedef struct _FILETIME {
  std::uint32_t dwLowDateTime;
  std::uint32_t dwHighDateTime;
} FILETIME, *LPFILETIME;
#endif

// Offset of the Unix epoch in file-time units.
inline constexpr std::uint64_t kFileTimeUnixEpoch = 116444736000000000ULL;

// The current real-time clock as UTC, to the microsecond.
extern "C" void GetSystemTimeAsFileTime(LPFILETIME time);

#endif
