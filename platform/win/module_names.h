// The file names of modules on this system, kept in one place: an
// executable has no suffix, a library module NAME is libNAME.so.
#ifndef ZAN_PLATFORM_WIN_MODULE_NAMES_H
#define ZAN_PLATFORM_WIN_MODULE_NAMES_H

#include <string>

std::string fsExecutableFileName(const std::string& name);
std::string fsSharedLibraryFileName(const std::string& name);

#endif
