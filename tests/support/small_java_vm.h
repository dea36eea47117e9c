// A Java VM that a test host starts for itself, as a Java wrapper's host
// does: small, and leaving the process's signals alone.
#ifndef ZAN_TESTS_SUPPORT_SMALL_JAVA_VM_H
#define ZAN_TESTS_SUPPORT_SMALL_JAVA_VM_H

#include <dlfcn.h>
#include <jni.h>

#include <string>

namespace zantest {

// Loads the VM library and starts a VM from it; null, with the reason in
// `why`, when either fails.
inline JavaVM* startSmallJavaVm(const char* library, std::string& why) {
  void* handle = ::dlopen(library, RTLD_NOW);
  if (!handle) {
    const char* reason = ::dlerror();
    why = std::string("cannot load the VM library: ") + (reason ? reason : "unknown");
    return nullptr;
  }
  using CreateJavaVM = jint (*)(JavaVM**, void**, void*);
  auto create = reinterpret_cast<CreateJavaVM>(::dlsym(handle, "JNI_CreateJavaVM"));
  if (!create) {
    why = "the VM library has no JNI_CreateJavaVM";
    return nullptr;
  }
  JavaVMOption options[] = {{const_cast<char*>("-Xrs"), nullptr},
                            {const_cast<char*>("-Xmx32m"), nullptr},
                            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
                            {const_cast<char*>("-XX:-UsePerfData"), nullptr}};
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = sizeof options / sizeof options[0];
  args.options = options;
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  void* env = nullptr;
  if (create(&vm, &env, &args) != JNI_OK || !vm) {
    why = "the VM did not start";
    return nullptr;
  }
  return vm;
}

}  // namespace zantest

#endif
