// The Windows file calls on single entries, over the POSIX file system.
// Paths are in the system's form.  Windows semantics kept here:
//  - a file whose owner may not write it carries the read-only attribute,
//    and DeleteFileA refuses it with ERROR_ACCESS_DENIED until the
//    attribute is cleared;
//  - DeleteFileA removes a symbolic link itself, never what it points to,
//    and refuses a directory with ERROR_ACCESS_DENIED;
//  - RemoveDirectoryA removes an empty directory only; a link is not one.
// Each call sets the thread's last error on failure (win/last_error.h).
#ifndef ZAN_PLATFORM_WIN_FILES_H
#define ZAN_PLATFORM_WIN_FILES_H

#include <sys/stat.h>

#include "win/types.h"

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

extern "C" {
BOOL DeleteFileA(const char* path);
BOOL RemoveDirectoryA(const char* path);
// Only the read-only bit has an effect: set, it takes every write permission
// away; clear, it gives the owner write permission.  A link has no
// attributes of its own: it is left as it is and the call succeeds.
BOOL SetFileAttributesA(const char* path, DWORD attributes);
DWORD GetFileAttributesA(const char* path);
}

// The attributes of an entry as lstat describes it.
DWORD winAttributesOf(const struct stat& st);

#endif
