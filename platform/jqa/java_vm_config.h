// The Java interface library's view of the process's Java VM: a
// configuration object that the runtime installs once, and a test of whether
// a VM of a given VM library already runs.
#ifndef JQA_JAVA_VM_CONFIG_H
#define JQA_JAVA_VM_CONFIG_H

#include <jni.h>

#include <stdexcept>
#include <string>

namespace jqa {

// Virtual operations in this order: destructor, hasJavaVM,
// loadOpaqueJavaInterface, getJavaVM, jvmLocation.
class JavaVMConfig {
 public:
  JavaVMConfig();
  virtual ~JavaVMConfig();
  virtual bool hasJavaVM() const = 0;
  // A global reference to the environment's Java interface class, the
  // caller's to delete.
  virtual jclass loadOpaqueJavaInterface(const char* classPath, const char* libraryPath) const = 0;
  virtual JavaVM* getJavaVM() const = 0;
  virtual std::string jvmLocation() const = 0;

  JavaVMConfig(const JavaVMConfig&) = delete;
  JavaVMConfig& operator=(const JavaVMConfig&) = delete;
};

// True when the VM library behind the handle (from dlopen) has a VM
// running in the process; its pointer is then stored through vm.
bool javaAlreadyStarted(JavaVM** vm, void* libraryHandle);

}  // namespace jqa

class JavaVMConfigException : public std::runtime_error {
 public:
  explicit JavaVMConfigException(const std::string& message) : std::runtime_error(message) {}
};

#endif
