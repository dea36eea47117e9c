// The C runtime's calls on paths, taking paths in the system's form.  They
// behave as the POSIX calls of the same name and set errno as those do; a
// null path fails with EINVAL.
#ifndef ZAN_PLATFORM_WIN_CRT_H
#define ZAN_PLATFORM_WIN_CRT_H

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdio>

int winStat(const char* path, struct stat* st);   // follows a final link
int winLstat(const char* path, struct stat* st);  // does not
FILE* winFopen(const char* path, const char* mode);
int winOpen(const char* path, int flags, mode_t mode = 0);

// The current directory in the system's form, or null with errno: ERANGE
// when it does not fit `size` bytes, EILSEQ when a name in it holds a
// backslash.
char* winGetCwd(char* buffer, std::size_t size);

#endif
