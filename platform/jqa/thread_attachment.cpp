#include "jqa/thread_attachment.h"

#include <atomic>

#include "jqa/jvm_config_holder.h"

namespace {
std::atomic<long> liveAttachments{0};
std::atomic<long> detachCalls{0};
std::atomic<bool> failNext{false};

JavaVM* configuredVM() {
  auto config = qljGetJVMConfig();
  return config ? config->getJavaVM() : nullptr;
}
}  // namespace

qljVMThreadAttachment::qljVMThreadAttachment() {
  if (failNext.exchange(false)) throw JavaVMConfigException("cannot attach the thread to the Java VM");
  vm_ = configuredVM();
  if (vm_) {
    void* env = nullptr;
    jint state = vm_->GetEnv(&env, JNI_VERSION_1_4);
    if (state == JNI_EDETACHED) {
      if (vm_->AttachCurrentThread(&env, nullptr) != JNI_OK) {
        throw JavaVMConfigException("cannot attach the thread to the Java VM");
      }
      attached_ = true;
    } else if (state != JNI_OK) {
      throw JavaVMConfigException("the Java VM gives the thread no environment");
    }
    env_ = static_cast<JNIEnv*>(env);
  }
  ++liveAttachments;
}

qljVMThreadAttachment::~qljVMThreadAttachment() {
  if (attached_) vm_->DetachCurrentThread();
  --liveAttachments;
}

void qljDetachCurrentThread() {
  ++detachCalls;
  JavaVM* vm = configuredVM();
  if (!vm) return;
  void* env = nullptr;
  if (vm->GetEnv(&env, JNI_VERSION_1_4) == JNI_OK) vm->DetachCurrentThread();
}

extern "C" {
long qljLiveAttachmentCount(void) { return liveAttachments.load(); }
long qljDetachCallCount(void) { return detachCalls.load(); }
void qljFailNextAttachment(void) { failNext = true; }
}
