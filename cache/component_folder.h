// One component's folder directly under the cache folder.  Its stamp
// ".created.ts" is written only after a complete extraction and removed
// first when the folder goes, so a folder without it is never a component:
// it is what a killed extraction or a removal cut short left behind.
#ifndef ZAN_CACHE_COMPONENT_FOLDER_H
#define ZAN_CACHE_COMPONENT_FOLDER_H

#include "paths/path_string.h"

bool zanComponentFolderStamped(const fsPathString& dir);
bool zanStampComponentFolder(const fsPathString& dir);

// Removes the stamp, then everything else.  The caller holds the folder's
// write lock.
bool zanRemoveComponentFolder(const fsPathString& dir);

// Removes an unstamped folder under its write lock.  False, with the folder
// left alone, when someone holds a lock on it or it cannot all be removed.
bool zanRemoveDebrisFolder(const fsPathString& dir);

#endif
