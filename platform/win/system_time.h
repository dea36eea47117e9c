// The system clock in the form of the Windows file-time calls.
#ifndef ZAN_PLATFORM_WIN_SYSTEM_TIME_H
#define ZAN_PLATFORM_WIN_SYSTEM_TIME_H

#include <cstdint>

#include "win/types.h"

// Offset of the Unix epoch in file-time units.
inline constexpr std::uint64_t kFileTimeUnixEpoch = 116444736000000000ULL;

// The current real-time clock as UTC, to the microsecond.
extern "C" void GetSystemTimeAsFileTime(LPFILETIME time);

#endif
