#include "kit/library_loading.h"

#include <dlfcn.h>

#include <string>

#include "win/posix_path.h"

namespace {

// dlerror's text lasts only until the next dl call of the thread; keep a copy.
thread_local std::string lastError;

void remember(const char* fallback) {
  const char* why = ::dlerror();
  lastError = why ? why : fallback;
}

}  // namespace

extern "C" {

void* ktLoadLibraryAndAddGlobalSymbols(const char* path, int* status) {
  void* handle = nullptr;
  if (!path || !*path) {
    // dlopen would hand back the main program for a null name.
    lastError = "no library path given";
  } else {
    const std::string file = winToPosixPath(path);
    handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) remember("cannot load the library");
  }
  if (status) *status = handle ? 0 : 1;
  return handle;
}

const char* ktLastLibraryError(void) { return lastError.c_str(); }

int ktUnloadLibrary(void* handle) {
  if (!handle) return 0;
  if (::dlclose(handle) == 0) return 0;
  remember("cannot unload the library");
  return 1;
}

}  // extern "C"
