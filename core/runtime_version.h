// The runtime's version: major 7, minor 13.
#ifndef ZANQOB_CORE_RUNTIME_VERSION_H
#define ZANQOB_CORE_RUNTIME_VERSION_H

#include <string>

// The major number, ".", and the minor number, written one after the other.
std::string zanComposeRuntimeVersion();

#endif
