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
  // A global reference, the caller's, to com.pellinar.jqa.OpaqueJavaInterface
  // loaded in the VM through the environment's class loader for the values
  // of the two options ("-Djava.class.path=" and "-Djava.library.path=",
  // anywhere in their texts).  The calling thread is attached for the call
  // when it is not attached.  JavaVMConfigException for a missing VM or
  // option prefix (before the VM is touched) and for any JNI failure, whose
  // text is then the failure's, "\n" and the Java stack trace when a Java
  // exception was behind it; no Java exception is pending afterwards.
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
