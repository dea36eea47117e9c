// Full paths (system form) of loaded modules.
#ifndef FSVC_MODULE_PATH_H
#define FSVC_MODULE_PATH_H

#include <cstddef>

// Bytes that a buffer for fsGetLoadedModuleFullPath must hold.
inline constexpr std::size_t fsModulePathCapacity = 4096;

// The path of the module that holds `address` (a function or object in it).
bool fsGetModulePathOfAddress(const void* address, char* buffer, std::size_t size);
// The path of the module of a handle from dlopen.
bool fsGetModuleHandlePath(void* module, char* buffer, std::size_t size);

// The path of `module` (a dlopen handle), or for null of the module that
// makes the call.  False when it is not known or does not fit `size` bytes.
// Inline and of internal linkage, so that each module answers for itself.
static inline bool fsGetCurrentModulePath(void* module, char* buffer, std::size_t size) {
  if (module) return fsGetModuleHandlePath(module, buffer, size);
  return fsGetModulePathOfAddress(reinterpret_cast<const void*>(&fsGetCurrentModulePath), buffer,
                                  size);
}

// The path of a loaded library module named `name` (file name as
// fsSharedLibraryFileName gives it) that itself defines every one of the
// `count` exported symbols: `buffer` (fsModulePathCapacity bytes), or null
// when no loaded module matches.
char* fsGetLoadedModuleFullPath(char* buffer, const char* name, const char* const* exports,
                                int count);

#endif
