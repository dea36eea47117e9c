// The runtime's version: major 7, minor 13.
#ifndef ZANQOB_CORE_RUNTIME_VERSION_H
#define ZANQOB_CORE_RUNTIME_VERSION_H

#include <string>

// The major number, ".", and the minor number, written one after the other.
std::string zanComposeRuntimeVersion();

// The runtime version text, "7.13"; defined among the load-time objects.
extern const std::string zanRuntimeVersionText;

#endif
