// Path tests of the search-path library.
#ifndef QDISPATCHER_ABSOLUTE_PATH_H
#define QDISPATCHER_ABSOLUTE_PATH_H

extern "C" {
// True for a path in the system's form that names the same place from every
// current directory and drive: a drive letter, a colon and a separator, or a
// network path (two separators first).  A path rooted by one separator
// ("\\dir", which is how a POSIX root reads in the system's form) takes the
// current drive and is not absolute; nor are "C:x" and a bare "C:".
bool qpIsAbsolutePath(const char* path);
}

#endif
