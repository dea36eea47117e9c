#include "win/module_handle.h"

#include <dlfcn.h>

#include <string>

#include "win/posix_path.h"

// dlopen with RTLD_NOLOAD only finds a module that is loaded; the reference
// it takes is given back at once, as the handle owns none.
HMODULE GetModuleHandleA(const char* moduleName) {
  std::string posixName;
  if (moduleName) posixName = winToPosixPath(moduleName);
  void* handle = dlopen(moduleName ? posixName.c_str() : nullptr, RTLD_LAZY | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle;
}
