// The process-wide Java VM configuration of the Java interface library.
#ifndef JQA_JVM_CONFIG_HOLDER_H
#define JQA_JVM_CONFIG_HOLDER_H

#include <memory>

#include "jqa/java_vm_config.h"

// Empty until a configuration is installed.
std::shared_ptr<jqa::JavaVMConfig> qljGetJVMConfig();
// Installs (or, with an empty pointer, removes) the configuration.
void qljSetJVMConfig(std::shared_ptr<jqa::JavaVMConfig> config);

#endif
