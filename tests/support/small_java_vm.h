// A Java VM that a test host starts for itself, as a Java wrapper's host
// does: small, and leaving the process's signals alone.
#ifndef ZAN_TESTS_SUPPORT_SMALL_JAVA_VM_H
#define ZAN_TESTS_SUPPORT_SMALL_JAVA_VM_H

#include <dlfcn.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace zantest {

struct SmallJavaVmSettings {
  bool checkJni = false;       // -Xcheck:jni: the VM checks every JNI call
  bool collectOutput = false;  // what the VM prints goes to takeJavaVmOutput()
  std::string classPath;       // empty: the VM's default
};

namespace detail {

inline std::mutex& javaVmOutputLock() {
  static std::mutex lock;
  return lock;
}

inline std::string& javaVmOutput() {
  static std::string output;
  return output;
}

inline jint JNICALL collectJavaVmOutput(FILE*, const char* format, va_list args) {
  va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, again);
  va_end(again);
  if (size <= 0) return 0;
  std::vector<char> text(static_cast<size_t>(size) + 1);
  std::vsnprintf(text.data(), text.size(), format, args);
  const std::lock_guard<std::mutex> hold(javaVmOutputLock());
  javaVmOutput().append(text.data(), static_cast<size_t>(size));
  return size;
}

}  // namespace detail

// What a VM started with collectOutput has printed since the last call.
inline std::string takeJavaVmOutput() {
  const std::lock_guard<std::mutex> hold(detail::javaVmOutputLock());
  std::string text;
  text.swap(detail::javaVmOutput());
  return text;
}

// Loads the VM library and starts a VM from it; null, with the reason in
// `why`, when either fails.
inline JavaVM* startSmallJavaVm(const char* library, std::string& why,
                                const SmallJavaVmSettings& settings = {}) {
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
  std::vector<JavaVMOption> options = {{const_cast<char*>("-Xrs"), nullptr},
                                       {const_cast<char*>("-Xmx32m"), nullptr},
                                       {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
                                       {const_cast<char*>("-XX:-UsePerfData"), nullptr}};
  if (settings.checkJni) options.push_back({const_cast<char*>("-Xcheck:jni"), nullptr});
  if (settings.collectOutput) {
    options.push_back({const_cast<char*>("vfprintf"),
                       reinterpret_cast<void*>(&detail::collectJavaVmOutput)});
  }
  std::string classPathOption = "-Djava.class.path=" + settings.classPath;
  if (!settings.classPath.empty()) options.push_back({classPathOption.data(), nullptr});
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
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
