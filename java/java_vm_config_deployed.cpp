#include "java/java_vm_config_deployed.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "java/class_loader_setup.h"
#include "kit/library_loading.h"
#include "zanqob/java_class_loader.h"
#include "zanqob/jni_env_injector.h"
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

jclass JavaVMConfigDeployed::loadOpaqueJavaInterface(const char* classPathOption,
                                                     const char* libraryPathOption) const {
  if (!vm_) throw JavaVMConfigException("no Java VM");
  // A malformed option fails before the VM is touched.
  const std::string classPath = zan::optionValue(classPathOption, zan::kClassPathPrefix);
  const std::string libraryPath = zan::optionValue(libraryPathOption, zan::kLibraryPathPrefix);
  const jpipe::JNIEnvInjector inject(vm_);
  // The message is built inside the attachment of the set-up: on a thread
  // that the injector attached, the Java exception is gone once it detaches.
  std::optional<std::string> failure;
  const jclass loaded = inject([&](JNIEnv* env) -> jclass {
    try {
      return zan::loadOJIUnderSystemLoaderParent(env, inject, classPath, libraryPath).release();
    } catch (const jpipe::Exception& e) {
      failure = e.what();
      if (env->ExceptionCheck()) *failure += "\n" + jvm_attach::exceptionToString(env);
      return nullptr;
    }
  });
  if (failure) throw JavaVMConfigException(*failure);
  return loaded;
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
