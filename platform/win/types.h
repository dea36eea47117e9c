// The basic types of the Windows calls that the stand-ins keep.
#ifndef ZAN_PLATFORM_WIN_TYPES_H
#define ZAN_PLATFORM_WIN_TYPES_H

#include <cstdint>

typedef std::uint32_t DWORD;
typedef int BOOL;
typedef void* HANDLE;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)))
#define MAX_PATH 260

#ifndef ZAN_WIN_FILETIME_DEFINED
#define ZAN_WIN_FILETIME_DEFINED
// 100-nanosecond intervals since 1601-01-01 00:00 UTC, split in two halves.
typedef struct _FILETIME {
  std::uint32_t dwLowDateTime;
  std::uint32_t dwHighDateTime;
} FILETIME, *LPFILETIME;
#endif

#endif
