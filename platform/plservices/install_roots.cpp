#include "plservices/install_roots.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "win/posix_path.h"

namespace {

// A variable may name the root in either form.
std::string backslashed(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

std::string parentOf(const std::string& path) {
  size_t cut = path.find_last_of('\\');
  if (cut == std::string::npos) return path;
  return cut == 0 ? path.substr(0, 1) : path.substr(0, cut);
}

std::string binDir() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&srGetBinArchDir), &info) || !info.dli_fname) return "";
  char* real = realpath(info.dli_fname, nullptr);
  const std::string file = real ? real : info.dli_fname;
  std::free(real);
  std::string system;
  return winFromPosixPath(file, system) ? parentOf(system) : "";
}

}  // namespace

extern "C" {

const char* srGetBinArchDir(void) {
  thread_local std::string dir;
  dir = binDir();
  return dir.c_str();
}

const char* srZelcorRoot(void) {
  thread_local std::string root;
  for (const char* name : {"QOBROOT", "ZELCOR", "PLE_INSTALL"}) {
    const char* value = std::getenv(name);
    if (value && *value) {
      root = backslashed(value);
      return root.c_str();
    }
  }
  root = parentOf(binDir());
  return root.c_str();
}

}
