// The deployed Java VM configuration: the host's running VM, if any, as the
// Java interface library sees it.
#ifndef ZAN_JAVA_JAVA_VM_CONFIG_DEPLOYED_H
#define ZAN_JAVA_JAVA_VM_CONFIG_DEPLOYED_H

#include <jni.h>

#include <string>

#include "jqa/java_vm_config.h"

// Both fields are set once by the constructor, so the operations, which the
// Java interface library calls from its own threads, need no lock.  The
// object never starts, attaches to or destroys the VM.
class JavaVMConfigDeployed : public jqa::JavaVMConfig {
 public:
  // Finds the loaded VM library and the VM that runs in it.  Throws
  // std::runtime_error ("ZELCOR:Java:UnableToAttach:" and the loader's text)
  // when the located library cannot be loaded by its path.
  JavaVMConfigDeployed();
  ~JavaVMConfigDeployed() override;

  JavaVMConfigDeployed(const JavaVMConfigDeployed&) = delete;
  JavaVMConfigDeployed& operator=(const JavaVMConfigDeployed&) = delete;

  bool hasJavaVM() const override;
  // Not available until the class loader of the Java interface is built in:
  // always throws std::runtime_error.
  jclass loadOpaqueJavaInterface(const char* classPath, const char* libraryPath) const override;
  JavaVM* getJavaVM() const override;
  std::string jvmLocation() const override;

  // The VM running in the located library, or null; null without asking
  // when no library was located.
  JavaVM* findRunningJavaVM() const;

 private:
  const std::string location_;
  JavaVM* const vm_;
};

#endif
