// The process-wide Java VM configuration of the Java interface library.
#ifndef JQA_JVM_CONFIG_HOLDER_H
#define JQA_JVM_CONFIG_HOLDER_H

#include <jni.h>

#include <memory>

#include "jqa/java_vm_config.h"

// Empty until a configuration is installed.
std::shared_ptr<jqa::JavaVMConfig> qljGetJVMConfig();
// Installs (or, with an empty pointer, removes) the configuration.  The
// Java interface class kept for the one it replaces is deleted first.
void qljSetJVMConfig(std::shared_ptr<jqa::JavaVMConfig> config);

// Keeps a global reference to the Java interface class loaded through
// `config`, when it is still the installed one (otherwise the reference is
// deleted at once); a reference kept before is deleted.
void qljKeepJavaInterface(const std::shared_ptr<jqa::JavaVMConfig>& config, jclass loaded);

#endif
