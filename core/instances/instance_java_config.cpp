#include "core/instances/instance_java_config.h"

#include <memory>

#include "java/java_vm_config_deployed.h"
#include "jqa/jvm_config_holder.h"
#include "zanqob/application.h"

void zanInstallDeployedJavaConfig() {
  if (!zanIsJVMEnabled() || qljGetJVMConfig()) return;
  auto config = std::make_shared<JavaVMConfigDeployed>();
  if (config->hasJavaVM()) qljSetJVMConfig(config);
}
