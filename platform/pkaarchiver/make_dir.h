// Directory creation of the archive library.
#ifndef PKAARCHIVER_MAKE_DIR_H
#define PKAARCHIVER_MAKE_DIR_H

extern "C" {
// Makes the directory `path` (system form) and every missing parent.
// Nonzero when the directory exists afterwards; 0 when a part of the path
// is not a directory or cannot be made (errno tells why).
int pkaMakeDir(const char* path);
}

#endif
