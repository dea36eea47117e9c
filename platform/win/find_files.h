// The Windows directory search (FindFirstFileA / FindNextFileA / FindClose)
// over the POSIX file system.  The pattern is a directory in the system's
// form, a separator and a name pattern of '*' and '?' wildcards; "." and ".."
// are listed as Windows lists them.  An entry whose name holds a backslash
// cannot be named in the system's form and is not listed.  Attributes and
// sizes are those of the entry itself (a link is not followed).
#ifndef ZAN_PLATFORM_WIN_FIND_FILES_H
#define ZAN_PLATFORM_WIN_FIND_FILES_H

#include "win/types.h"

typedef struct _WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  char cFileName[MAX_PATH];
  char cAlternateFileName[14];
} WIN32_FIND_DATAA;

extern "C" {
// INVALID_HANDLE_VALUE on failure: ERROR_PATH_NOT_FOUND when the directory
// is missing, ERROR_FILE_NOT_FOUND when nothing matches.
HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data);
// FALSE with ERROR_NO_MORE_FILES after the last entry.
BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE search);
}

#endif
