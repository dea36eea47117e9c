#include "win/module_handle.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "win/last_error.h"
#include "win/module_names.h"
#include "win/posix_path.h"

namespace {

// dlopen with RTLD_NOLOAD only finds a module that is loaded; the reference
// it takes is given back at once, as the handle owns none.
HMODULE loadedModule(const char* posixName) {
  void* handle = dlopen(posixName, RTLD_LAZY | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle;
}

int collectBaseName(dl_phdr_info* info, std::size_t, void* data) {
  auto search = static_cast<std::pair<const char*, std::vector<std::string>>*>(data);
  const char* path = info->dlpi_name;
  if (!path || !*path) return 0;
  const char* slash = std::strrchr(path, '/');
  if (std::strcmp(slash ? slash + 1 : path, search->first) == 0) search->second.push_back(path);
  return 0;
}

// The loader finds a module by the name it was loaded with or its soname;
// a module loaded by its path is also found by its file's own name.
HMODULE loadedModuleNamed(const char* posixName) {
  if (HMODULE found = loadedModule(posixName)) return found;
  if (std::strchr(posixName, '/')) return nullptr;
  const std::vector<std::string> paths = winLoadedModulesNamed(posixName);
  return paths.empty() ? nullptr : loadedModule(paths.front().c_str());
}

bool endsWithNoCase(const std::string& text, const char* suffix) {
  const std::size_t n = std::strlen(suffix);
  if (text.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(text[text.size() - n + i])) != suffix[i]) return false;
  }
  return true;
}

std::string executableBaseName() {
  char target[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", target, sizeof target - 1);
  if (n <= 0) return {};
  target[n] = '\0';
  const char* slash = std::strrchr(target, '/');
  return slash ? slash + 1 : target;
}

HMODULE moduleOfWindowsName(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return nullptr;
  if (endsWithNoCase(name, ".exe")) {
    const std::string base = name.substr(0, name.size() - 4);
    if (!base.empty() && fsExecutableFileName(base) == executableBaseName()) {
      return loadedModule(nullptr);
    }
    return nullptr;
  }
  const std::string base = endsWithNoCase(name, ".dll") ? name.substr(0, name.size() - 4) : name;
  if (base.empty()) return nullptr;
  return loadedModuleNamed(fsSharedLibraryFileName(base).c_str());
}

}  // namespace

std::vector<std::string> winLoadedModulesNamed(const char* fileName) {
  std::pair<const char*, std::vector<std::string>> search{fileName, {}};
  if (fileName) ::dl_iterate_phdr(collectBaseName, &search);
  return search.second;
}

HMODULE GetModuleHandleA(const char* moduleName) {
  if (!moduleName) return loadedModule(nullptr);
  const std::string posixName = winToPosixPath(moduleName);
  if (posixName.empty()) return nullptr;
  if (HMODULE found = loadedModuleNamed(posixName.c_str())) return found;
  return moduleOfWindowsName(posixName);
}

bool winResolvedModuleFile(const char* posixFile, std::string& path) {
  // The main program has no name of its own in the loader's tables.
  const char* file = posixFile && *posixFile ? posixFile : "/proc/self/exe";
  char resolved[PATH_MAX];
  if (!::realpath(file, resolved)) return false;
  return winFromPosixPath(resolved, path);
}

bool winModuleFilePath(HMODULE module, std::string& path) {
  if (!module) return winResolvedModuleFile(nullptr, path);
  link_map* map = nullptr;
  if (::dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map) return false;
  return winResolvedModuleFile(map->l_name, path);
}

DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size) {
  std::string path;
  if (!buffer || !winModuleFilePath(module, path)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (path.size() < size) {
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
  }
  std::memcpy(buffer, path.data(), size - 1);
  buffer[size - 1] = '\0';
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}
