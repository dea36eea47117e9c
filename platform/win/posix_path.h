// The one conversion between the system's path form (backslash separators)
// and the POSIX form the file system wants.  Every stand-in that makes a
// system call on a path converts it here.
#ifndef ZAN_PLATFORM_WIN_POSIX_PATH_H
#define ZAN_PLATFORM_WIN_POSIX_PATH_H

#include <string>

// Every backslash becomes '/'.  A null path gives an empty text.
std::string winToPosixPath(const char* path);
std::string winToPosixPath(const std::string& path);

// Every '/' becomes a backslash.  A name that holds a backslash cannot be
// written in the system's form (it would read as two names): false, and
// `out` is left alone.
bool winFromPosixPath(const std::string& posixPath, std::string& out);

// True when the single entry name can be written in the system's form.
bool winIsRepresentableName(const char* name);

#endif
