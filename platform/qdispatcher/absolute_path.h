// Path tests of the search-path library.
#ifndef QDISPATCHER_ABSOLUTE_PATH_H
#define QDISPATCHER_ABSOLUTE_PATH_H

extern "C" {
// True for a path that names the same place from every current directory:
// one that begins with a separator ('\\' or '/'; a POSIX root or a network
// path) or with a drive letter, a colon and a separator.  "C:x" (relative to
// a drive's current directory) and a bare "C:" are not absolute.
bool qpIsAbsolutePath(const char* path);
}

#endif
