// A host that loads libzanqob.so itself and reports, one line each as they
// happen, the platform calls that the library makes while its load-time
// objects are built and destroyed: the per-thread last-error slot's key,
// the warning-manager context, and the read of the cache log's switch.
//
//   load_order_host LIBRARY [--own-manager]
//
// With --own-manager the host installs a warning manager of its own before
// it loads the library, and says at its very end whether it is still the
// current one.  Between load and unload it prints "version TEXT"
// (the runtime version, asked before any initialisation) and "loaded".
//
// The calls are recorded by definitions in this program, which take the
// place of the platform's for the whole process (-rdynamic); each forwards
// to the platform's own.  Only calls made from the library are reported.
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "kit/warnings.h"

namespace {

bool fromLibrary(void* returnAddress) {
  Dl_info info;
  return dladdr(returnAddress, &info) != 0 && info.dli_fname &&
         std::strstr(info.dli_fname, "libzanqob") != nullptr;
}

void report(const char* event) {
  const std::size_t n = std::strlen(event);
  if (::write(STDOUT_FILENO, event, n) != static_cast<ssize_t>(n) ||
      ::write(STDOUT_FILENO, "\n", 1) != 1) {
    _exit(90);
  }
}

pthread_key_t libraryKey;
bool libraryKeyMade = false;

template <class F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

#define RECORDED __attribute__((visibility("default")))

extern "C" {

RECORDED int pthread_key_create(pthread_key_t* key, void (*destructor)(void*)) noexcept {
  const bool mine = fromLibrary(__builtin_return_address(0));
  if (mine) report("last-error slot made");
  static auto real = next<int (*)(pthread_key_t*, void (*)(void*))>("pthread_key_create");
  const int result = real(key, destructor);
  if (mine && result == 0) {
    libraryKey = *key;
    libraryKeyMade = true;
  }
  return result;
}

// Known by its key: the library's call may be a tail call, whose return
// address is its own caller's.
RECORDED int pthread_key_delete(pthread_key_t key) noexcept {
  if (libraryKeyMade && key == libraryKey) report("last-error slot destroyed");
  static auto real = next<int (*)(pthread_key_t)>("pthread_key_delete");
  return real(key);
}

RECORDED char* getenv(const char* name) noexcept {
  if (std::strcmp(name, "QOB_CACHE_VERBOSE") == 0 && fromLibrary(__builtin_return_address(0))) {
    report("cache log switch read");
  }
  static auto real = next<char* (*)(const char*)>("getenv");
  return real(name);
}

RECORDED ktWarningManager* ktNewWarningManager(ktMemoryContext* memory) {
  if (fromLibrary(__builtin_return_address(0))) report("warning manager made");
  static auto real = next<ktWarningManager* (*)(ktMemoryContext*)>("ktNewWarningManager");
  return real(memory);
}

RECORDED void ktSetWarningManagerContext(ktWarningManager* manager) {
  if (fromLibrary(__builtin_return_address(0))) {
    report(manager ? "warning manager made current" : "warning manager context cleared");
  }
  static auto real = next<void (*)(ktWarningManager*)>("ktSetWarningManagerContext");
  real(manager);
}

RECORDED void ktDeleteWarningManager(ktWarningManager* manager) {
  if (fromLibrary(__builtin_return_address(0))) report("warning manager deleted");
  static auto real = next<void (*)(ktWarningManager*)>("ktDeleteWarningManager");
  real(manager);
}

}  // extern "C"

namespace {

ktWarningManager* hostManager = nullptr;

// Registered before the library is loaded, so it runs after the library's
// destructors, whether dlclose or the process's exit runs them.
void checkHostManager() {
  if (ktGetWarningManagerContext() == hostManager) report("host's warning manager still current");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  if (argc > 2 && std::strcmp(argv[2], "--own-manager") == 0) {
    hostManager = ktNewWarningManager(ktGetMemoryContext());
    ktSetWarningManagerContext(hostManager);
    std::atexit(checkHostManager);
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_GLOBAL);
  if (!library) return 3;
  report("loaded");
  auto getVersion = reinterpret_cast<bool (*)(const char**)>(dlsym(library, "zanGetQOBVersion"));
  const char* version = nullptr;
  if (getVersion && getVersion(&version) && version) {
    report((std::string("version ") + version).c_str());
  }
  report("unloading");
  dlclose(library);
  return 0;
}
