#include "fsvc/module_path.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "win/module_names.h"
#include "win/module_handle.h"
#include "win/posix_path.h"

namespace {

bool copyOut(const std::string& text, char* buffer, std::size_t size) {
  if (!buffer || text.size() + 1 > size) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

// The absolute path of a module file in the system's form, when it fits.
bool store(const char* file, char* buffer, std::size_t size) {
  std::string text;
  return file && *file && winResolvedModuleFile(file, text) && copyOut(text, buffer, size);
}

// The main program has no name of its own in the loader's tables.
const char* fileOf(const char* loaderName) {
  return loaderName && *loaderName ? loaderName : "/proc/self/exe";
}

struct HandleCloser {
  void operator()(void* handle) const { ::dlclose(handle); }
};

bool definesAll(const char* path, const char* const* exports, int count) {
  std::unique_ptr<void, HandleCloser> handle(::dlopen(path, RTLD_LAZY | RTLD_NOLOAD));
  if (!handle) return false;
  for (int i = 0; i < count; ++i) {
    void* symbol = ::dlsym(handle.get(), exports[i]);
    Dl_info info{};
    // dlsym also searches the module's dependencies; the symbol must be its own.
    if (!symbol || !::dladdr(symbol, &info) || !info.dli_fname ||
        std::strcmp(info.dli_fname, path) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool fsGetModulePathOfAddress(const void* address, char* buffer, std::size_t size) {
  Dl_info info{};
  if (!::dladdr(address, &info)) return false;
  // The main program's entry in the loader's tables may hold no more than the
  // name it was started with.
  void* mainProgram = ::dlopen(nullptr, RTLD_LAZY | RTLD_NOLOAD);
  link_map* mainMap = nullptr;
  if (mainProgram) {
    ::dlinfo(mainProgram, RTLD_DI_LINKMAP, &mainMap);
    ::dlclose(mainProgram);
  }
  void* owner = nullptr;
  if (mainMap && ::dladdr1(address, &info, &owner, RTLD_DL_LINKMAP) &&
      static_cast<link_map*>(owner) == mainMap) {
    return store("/proc/self/exe", buffer, size);
  }
  return store(fileOf(info.dli_fname), buffer, size);
}

bool fsGetModuleHandlePath(void* module, char* buffer, std::size_t size) {
  std::string text;
  return module && winModuleFilePath(module, text) && copyOut(text, buffer, size);
}

char* fsGetLoadedModuleFullPath(char* buffer, const char* name, const char* const* exports,
                                int count) {
  if (!buffer || !name || count < 0 || (count > 0 && !exports)) return nullptr;
  for (const std::string& path : winLoadedModulesNamed(fsSharedLibraryFileName(name).c_str())) {
    if (definesAll(path.c_str(), exports, count) && store(path.c_str(), buffer, fsModulePathCapacity)) {
      return buffer;
    }
  }
  return nullptr;
}
