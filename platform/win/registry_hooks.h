// What the registry's test hooks (registry.h) ask of the calls.
#ifndef ZAN_PLATFORM_WIN_REGISTRY_HOOKS_H
#define ZAN_PLATFORM_WIN_REGISTRY_HOOKS_H

#include <string>

// True when a denial covers `what` (one WIN_REG_DENY_ flag) at the key of
// `path`; `valueName` only for value writing.
bool winRegistryDenied(unsigned what, const std::string& path, const std::string* valueName);
// Runs the writer's pause, when one is set.
void winRegistryPauseWriter();

#endif
