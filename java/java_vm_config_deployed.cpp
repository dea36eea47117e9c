#include "java/java_vm_config_deployed.h"

#include <memory>
#include <stdexcept>

#include "kit/library_loading.h"
#include "zanqob/jvm_location.h"

namespace {

struct LibraryUnloader {
  void operator()(void* handle) const { ktUnloadLibrary(handle); }
};
using LibraryHandle = std::unique_ptr<void, LibraryUnloader>;

}  // namespace

JavaVMConfigDeployed::JavaVMConfigDeployed()
    : location_(jvm_attach::getJVMLocation()), vm_(findRunningJavaVM()) {}

JavaVMConfigDeployed::~JavaVMConfigDeployed() = default;

bool JavaVMConfigDeployed::hasJavaVM() const { return vm_ != nullptr; }

jclass JavaVMConfigDeployed::loadOpaqueJavaInterface(const char*, const char*) const {
  throw std::runtime_error(
      "the class loader of the Java interface is not available in this build");
}

JavaVM* JavaVMConfigDeployed::getJavaVM() const { return vm_; }

std::string JavaVMConfigDeployed::jvmLocation() const { return location_; }

JavaVM* JavaVMConfigDeployed::findRunningJavaVM() const {
  const std::string location = jvmLocation();
  if (location.empty()) return nullptr;
  int status = -1;
  // The host loaded the module first, so this load only borrows it for the
  // handle that the Java interface library asks about the VM.
  LibraryHandle handle(ktLoadLibraryAndAddGlobalSymbols(location.c_str(), &status));
  if (status != 0) {
    throw std::runtime_error(std::string("ZELCOR:Java:UnableToAttach:") + ktLastLibraryError());
  }
  JavaVM* vm = nullptr;
  if (!jqa::javaAlreadyStarted(&vm, handle.get())) vm = nullptr;
  return vm;
}
