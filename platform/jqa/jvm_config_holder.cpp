#include "jqa/jvm_config_holder.h"

#include <mutex>

namespace {
std::mutex& holderMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::shared_ptr<jqa::JavaVMConfig>& held() {
  static auto* config = new std::shared_ptr<jqa::JavaVMConfig>;
  return *config;
}
}  // namespace

std::shared_ptr<jqa::JavaVMConfig> qljGetJVMConfig() {
  std::lock_guard<std::mutex> lock(holderMutex());
  return held();
}

void qljSetJVMConfig(std::shared_ptr<jqa::JavaVMConfig> config) {
  std::shared_ptr<jqa::JavaVMConfig> old;
  {
    std::lock_guard<std::mutex> lock(holderMutex());
    old = std::move(held());
    held() = std::move(config);
  }
  // The old configuration goes outside the lock: its destructor is foreign code.
}
