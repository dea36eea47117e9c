#include "win/owner_access.h"

#include <fcntl.h>
#include <unistd.h>

void winGiveOwnerFolderAccess(int at, const char* name, const struct stat& st) {
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return;
  if ((st.st_mode & S_IRWXU) == S_IRWXU) return;
  // Best effort: a folder that stays closed makes the removal fail as before.
  (void)::fchmodat(at, name, (st.st_mode & 07777) | S_IRWXU, AT_SYMLINK_NOFOLLOW);
}
