// The thread's last error of the Windows calls, the codes they give, and the
// one mapping from the C library's errno to those codes.
#ifndef ZAN_PLATFORM_WIN_LAST_ERROR_H
#define ZAN_PLATFORM_WIN_LAST_ERROR_H

#include "win/types.h"

#define ERROR_SUCCESS 0u
#define ERROR_FILE_NOT_FOUND 2u
#define ERROR_PATH_NOT_FOUND 3u
#define ERROR_TOO_MANY_OPEN_FILES 4u
#define ERROR_ACCESS_DENIED 5u
#define ERROR_INVALID_HANDLE 6u
#define ERROR_NOT_ENOUGH_MEMORY 8u
#define ERROR_INVALID_DATA 13u
#define ERROR_NOT_SAME_DEVICE 17u
#define ERROR_NO_MORE_FILES 18u
#define ERROR_GEN_FAILURE 31u
#define ERROR_SHARING_VIOLATION 32u
#define ERROR_LOCK_VIOLATION 33u
#define ERROR_FILE_EXISTS 80u
#define ERROR_INVALID_PARAMETER 87u
#define ERROR_DISK_FULL 112u
#define ERROR_INSUFFICIENT_BUFFER 122u
#define ERROR_MOD_NOT_FOUND 126u
#define ERROR_DIR_NOT_EMPTY 145u
#define ERROR_BAD_PATHNAME 161u
#define ERROR_ALREADY_EXISTS 183u
#define ERROR_MORE_DATA 234u
#define ERROR_NO_MORE_ITEMS 259u
#define ERROR_FILENAME_EXCED_RANGE 206u
#define ERROR_DIRECTORY 267u
#define ERROR_MR_MID_NOT_FOUND 317u
#define ERROR_BADDB 1009u
#define ERROR_KEY_DELETED 1018u
#define ERROR_IO_DEVICE 1117u
#define ERROR_CANT_RESOLVE_FILENAME 1921u

extern "C" {
DWORD GetLastError(void);
void SetLastError(DWORD code);
}

// The code for errno `err` of a call on `posixPath` (may be null).  A missing
// entry is ERROR_FILE_NOT_FOUND when its directory exists and
// ERROR_PATH_NOT_FOUND when it does not, as the Windows calls tell them apart.
DWORD winErrorFromErrno(int err, const char* posixPath = nullptr);

// Sets the thread's last error from errno `err` and returns FALSE, the
// failure result of the calls.
BOOL winFailWithErrno(int err, const char* posixPath = nullptr);

#endif
