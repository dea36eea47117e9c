#include "jqa/jvm_config_holder.h"

#include <mutex>

namespace {

struct Held {
  std::shared_ptr<jqa::JavaVMConfig> config;
  jclass javaInterface = nullptr;  // global, in the configuration's VM
};

std::mutex& holderMutex() {
  static auto* m = new std::mutex;
  return *m;
}
Held& held() {
  static auto* h = new Held;
  return *h;
}

// Deletes a global reference in the configuration's VM, attaching the
// calling thread for that when it is not attached.
void deleteInVM(const std::shared_ptr<jqa::JavaVMConfig>& config, jclass ref) {
  JavaVM* vm = ref && config ? config->getJavaVM() : nullptr;
  if (!vm) return;
  JNIEnv* env = nullptr;
  jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
  const bool attach = state == JNI_EDETACHED;
  if (attach) state = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
  if (state != JNI_OK || !env) return;
  env->DeleteGlobalRef(ref);
  if (attach) vm->DetachCurrentThread();
}

}  // namespace

std::shared_ptr<jqa::JavaVMConfig> qljGetJVMConfig() {
  std::lock_guard<std::mutex> lock(holderMutex());
  return held().config;
}

void qljSetJVMConfig(std::shared_ptr<jqa::JavaVMConfig> config) {
  Held old;
  {
    std::lock_guard<std::mutex> lock(holderMutex());
    old = std::move(held());
    held() = Held{std::move(config), nullptr};
  }
  // Outside the lock: the VM and the old configuration's destructor are
  // foreign code.
  deleteInVM(old.config, old.javaInterface);
}

void qljKeepJavaInterface(const std::shared_ptr<jqa::JavaVMConfig>& config, jclass loaded) {
  jclass dropped = loaded;
  {
    std::lock_guard<std::mutex> lock(holderMutex());
    if (held().config == config) std::swap(dropped, held().javaInterface);
  }
  deleteInVM(config, dropped);
}
