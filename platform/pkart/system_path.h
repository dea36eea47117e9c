// Paths reach the archive runtime in the system's own form; the file system
// wants '/' separators.
#ifndef PKART_SYSTEM_PATH_H
#define PKART_SYSTEM_PATH_H

#include <string>

std::string pkartSystemPath(const char* path);

#endif
