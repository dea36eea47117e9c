// A stand-in VM library for the Java interface tests: it reports one
// running VM whose invocation interface counts attachments per thread.
#include <jni.h>

#include <atomic>

namespace {
thread_local bool attached = false;
std::atomic<int> attaches{0};
std::atomic<int> detaches{0};
JNIEnv* const kEnv = reinterpret_cast<JNIEnv*>(0x1234);

jint GetEnv(JavaVM*, void** env, jint) {
  *env = attached ? kEnv : nullptr;
  return attached ? JNI_OK : JNI_EDETACHED;
}
jint Attach(JavaVM*, void** env, void*) {
  attached = true;
  ++attaches;
  *env = kEnv;
  return JNI_OK;
}
jint Detach(JavaVM*) {
  attached = false;
  ++detaches;
  return JNI_OK;
}

JNIInvokeInterface_ table = {nullptr, nullptr, nullptr, nullptr, Attach, Detach, GetEnv, nullptr};
JavaVM vm{&table};
}  // namespace

extern "C" {
__attribute__((visibility("default"))) jint JNI_GetCreatedJavaVMs(JavaVM** vms, jsize size, jsize* count) {
  if (size > 0) vms[0] = &vm;
  *count = 1;
  return JNI_OK;
}
__attribute__((visibility("default"))) int fake_jvm_attaches() { return attaches; }
__attribute__((visibility("default"))) int fake_jvm_detaches() { return detaches; }
}
