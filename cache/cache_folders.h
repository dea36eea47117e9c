// The folders that the cache root's words stand for, on this system:
// "$TEMP" is $TMPDIR (else /tmp), "$USER" the effective user's name,
// "$LOCAL_APPDATA" and "$APPDATA" the XDG data and config folders (made
// when missing) and "$COMMON_APPDATA" /var/lib.  Each gives false when the
// folder cannot be told, and the word then stays as it is.
#ifndef ZAN_CACHE_CACHE_FOLDERS_H
#define ZAN_CACHE_CACHE_FOLDERS_H

#include <string>

bool zanTempFolder(std::string& folder);  // with a trailing separator
bool zanUserName(std::string& name);
bool zanLocalAppDataFolder(std::string& folder);
bool zanAppDataFolder(std::string& folder);
bool zanCommonAppDataFolder(std::string& folder);

#endif
