#include <memory>

#include "zanqob/jni_env_injector.h"

namespace jpipe {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_4;
// The VM shows it as the name of a thread attached for one call.
char kAttachedThreadName[] = "<automatically attached by jpipe::JNIEnvInjector>";

}  // namespace

JNIEnvInjector::JNIEnvInjector(JavaVM* vm) {
  // One record for every copy, freed with the last of them.
  const auto args = std::make_shared<JavaVMAttachArgs>(
      JavaVMAttachArgs{kJniVersion, kAttachedThreadName, nullptr});
  const jint version = args->version;
  getEnv_ = [vm, version](JNIEnv** env) {
    // Without a VM there is no environment: a GetEnvError, nothing attached.
    return vm ? vm->GetEnv(reinterpret_cast<void**>(env), version) : JNI_ERR;
  };
  attach_ = [vm, args](JNIEnv** env) {
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), args.get());
  };
  detach_ = [vm] { return static_cast<int>(vm->DetachCurrentThread()); };
}

JNIEnvInjector::JNIEnvInjector(const JNIEnvInjector& other) = default;

JNIEnvInjector& JNIEnvInjector::operator=(const JNIEnvInjector& other) = default;

JNIEnvInjector::~JNIEnvInjector() = default;

JNIEnvInjector::detach_guard::detach_guard(const detach_guard& other) = default;

JNIEnvInjector::detach_guard& JNIEnvInjector::detach_guard::operator=(
    const detach_guard& other) = default;

}  // namespace jpipe
