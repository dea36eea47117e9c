// Tests on paths in the system's form (either separator counts).
#ifndef FSVC_PATH_TESTS_H
#define FSVC_PATH_TESTS_H

inline bool fsIsPathSep(char c) { return c == '/' || c == '\\'; }

// A root directory: a lone separator, a drive root ("C:\"), or a network
// root ("\\server" or "\\server\share", with or without a final separator).
bool fsIsRootDir(const char* path);
// The path names a directory (a link to one counts).
bool fsIsDirectory(const char* path);
// Something the path names exists (a link counts when its target does).
bool fsFileOrDirExists(const char* path);

#endif
