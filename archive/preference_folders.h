// Preference folders.  A component archive carries a ".zelcor" folder at
// the top of its extraction.  On the cache road the runtime instance uses
// that folder itself; on the directory road it uses a per-user copy below
// the user's preference directory of this runtime version, copied in when
// missing or older.  Extracting again into a folder first removes what an
// earlier extraction left there.
#ifndef ZAN_ARCHIVE_PREFERENCE_FOLDERS_H
#define ZAN_ARCHIVE_PREFERENCE_FOLDERS_H

#include <string>

#include "paths/path_string.h"

// The services library's per-user base folder joined with the folder of the
// version tag "qob_v713".
fsPathString zanGetDefaultPrefDir();

// The user preference directory joined with `name`, which must be one path
// component (zanBadPathPiece otherwise).
fsPathString zanGetUserPrefSubdir(const char* name);

// componentDir joined with ".zelcor".
fsPathString zanGetComponentPrefDir(const fsPathString& componentDir);

// The first entry of `directory` named `name`, '_' and exactly 32 more
// characters, in the order the system lists them; empty when there is none
// or the directory cannot be listed.
std::string zanFindKeyedEntry(const std::string& directory, const char* name);

// Removes the keyed entry of `name` below `parent` and its folder below the
// user preference directory (neither from a root directory), and in every
// case the folder of `uuid` below the user preference directory.  Links are
// removed themselves, never followed.  Removal failures are silent; a name
// or UUID that is not one path component throws zanBadPathPiece before
// anything is removed.
void zanRemoveStaleExtraction(const fsPathString& parent, const char* name, const char* uuid);

// Copies the component's ".zelcor" folder to the user's folder for `uuid`
// when that is missing or older.  False only when the component has no
// preference folder (reported with the archive path and the name) or the
// copy failed; a user folder that cannot be made or examined is reported
// and tolerated.
bool zanCopyPrefDirIfNewer(const char* uuid, const std::string& archivePath,
                           const fsPathString& componentDir, const char* name);

#endif
