// A removal must be able to empty a folder of the user's own whatever mode
// it was left with (an archive may carry 0000 or 0555 folders, and earlier
// versions kept those), so it gives such a folder its owner's read, write
// and search bits before it descends.  Links are never followed.
#ifndef ZAN_PLATFORM_WIN_OWNER_ACCESS_H
#define ZAN_PLATFORM_WIN_OWNER_ACCESS_H

#include <sys/stat.h>

// `st` is what lstat said of the entry `name` relative to the folder open
// at `at` (AT_FDCWD for a path).  Only a folder owned by the effective user
// that lacks one of the bits is changed; anything else is left as it is.
void winGiveOwnerFolderAccess(int at, const char* name, const struct stat& st);

#endif
