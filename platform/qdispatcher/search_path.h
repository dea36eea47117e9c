// The interpreter's search path: the current directory followed by the
// path directories, in search order.  Directory names are in the system's
// backslash form and compare without regard to case, either separator
// matching the other.  A qpPath and a qpDir are handles: copies refer to
// the same path or entry; the null directory ends a walk.
#ifndef QDISPATCHER_SEARCH_PATH_H
#define QDISPATCHER_SEARCH_PATH_H

#include <stddef.h>

extern "C" {

typedef struct qpPathData* qpPath;
typedef struct qpDirEntry* qpDir;

typedef enum qpDirAddLocn { qpAddAtBeginning = 0, qpAddAtEnd = 1 } qpDirAddLocn;

// Directory types: the current-directory entry, an unknown entry (the null
// directory), a directory of the path.
enum { qpCurrentDirType = 0, qpUnknownDirType = 1, qpPathDirType = 2 };

// A path whose current directory is cwd and that holds no directories yet.
qpPath qpCreatePath(const char* cwd);
void qpDestroyPath(qpPath path);

qpDir qpGetNullDir(void);
qpDir qpGetCWD(qpPath path);
// Null on success; otherwise a text saying why (valid until the calling
// thread's next call).  A relative name is taken from the current directory.
const char* qpSetCWDName(qpPath path, const char* name);

// The entry of that name (the current-directory entry included), or the
// null directory.
qpDir qpFindDirFullName(qpPath path, const char* name);
int qpGetDirType(qpDir dir);
size_t qpGetDirNameLen(qpDir dir);
// The entry's name, valid while the entry is on the path.
const char* qpGetDirName(qpDir dir);

// The path directory after dir; after the current-directory entry comes the
// first path directory; the null directory after the last.
qpDir qpGetNextPathDir(qpPath path, qpDir dir);
// Path directories, the current directory not counted.
size_t qpGetNumDirs(qpPath path);

// Adds a directory (moving it when it is on the path already).  False for
// an empty name or a null path.
bool qpAddDir(qpPath path, const char* name, qpDirAddLocn where);
// False when dir is not a path directory of this path.
bool qpRemoveDir(qpPath path, qpDir dir);
// Replaces every path directory by the ';'-separated list (empty items are
// skipped).  False for a null path or text.
bool qpReplacePath(qpPath path, const char* list);

}

#endif
