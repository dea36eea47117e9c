#include "vek/vek_file_reader.h"

#include <dlfcn.h>

#include "win/posix_path.h"

struct VekFileReader::Module {
  void* handle = nullptr;
  ryGatewayFunction entry = nullptr;
  ~Module() {
    if (handle) dlclose(handle);
  }
};

VekFileReader::VekFileReader() = default;
VekFileReader::~VekFileReader() = default;

ryGatewayFunction VekFileReader::load(const char* path) {
  if (!path || !*path) throw vekLoadError("plug-in path is empty");
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = modules_.find(path);
  if (found != modules_.end()) return found->second->entry;
  auto module = std::make_unique<Module>();
  std::string file = winToPosixPath(path);
  // A relative name would make dlopen search the library path.
  if (file.find('/') == std::string::npos) file = "./" + file;
  module->handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module->handle) {
    const char* why = dlerror();
    throw vekLoadError(std::string("cannot load plug-in ") + path + ": " + (why ? why : "unknown"));
  }
  module->entry = reinterpret_cast<ryGatewayFunction>(dlsym(module->handle, entryName()));
  if (!module->entry) {
    throw vekLoadError(std::string("plug-in ") + path + " has no entry " + entryName());
  }
  ryGatewayFunction entry = module->entry;
  modules_.emplace(path, std::move(module));
  return entry;
}
