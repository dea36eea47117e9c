#include "vm_harness.h"

#include <fcntl.h>
#include <jvmti.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "support/small_java_vm.h"

namespace vmtest {

namespace {

JNINativeInterface_ forwardTo;  // the table in place before the counting one
jvmtiEnv* jvmti = nullptr;
std::atomic<long> localMade{0};
std::atomic<long> localDeleted{0};
std::atomic<long> globalMade{0};
std::atomic<long> globalDeleted{0};
std::atomic<bool> refuseGlobal{false};

// Native methods of the Java runtime (class loading among them) call the
// same table from their Java frames; only calls from code with no Java frame
// under it are counted.
bool fromNativeCode() {
  jint frames = 0;
  return jvmti->GetFrameCount(nullptr, &frames) == JVMTI_ERROR_NONE && frames == 0;
}

// A slot that makes a local reference: forwards and counts what it made.
template <class Slot>
struct Making;
template <class R, class... A>
struct Making<R (*)(JNIEnv*, A...)> {
  template <R (*JNINativeInterface_::*slot)(JNIEnv*, A...)>
  static R JNICALL call(JNIEnv* env, A... args) {
    R made = (forwardTo.*slot)(env, args...);
    if (made && fromNativeCode()) ++localMade;
    return made;
  }
};
#define VMTEST_COUNT_MADE(table, slot) \
  (table)->slot = &Making<decltype((table)->slot)>::call<&JNINativeInterface_::slot>

void JNICALL deleteLocalRef(JNIEnv* env, jobject ref) {
  if (ref && fromNativeCode()) ++localDeleted;
  forwardTo.DeleteLocalRef(env, ref);
}

jobject JNICALL newGlobalRef(JNIEnv* env, jobject object) {
  if (refuseGlobal) return nullptr;
  jobject made = forwardTo.NewGlobalRef(env, object);
  if (made && fromNativeCode()) ++globalMade;
  return made;
}

void JNICALL deleteGlobalRef(JNIEnv* env, jobject ref) {
  if (ref && fromNativeCode()) ++globalDeleted;
  forwardTo.DeleteGlobalRef(env, ref);
}

// Every slot forwards; those that make or delete references also count.
bool installCountingTable(JavaVM* vm, std::string& why) {
  if (vm->GetEnv(reinterpret_cast<void**>(&jvmti), JVMTI_VERSION_1_2) != JNI_OK) {
    why = "the VM offers no JVMTI";
    return false;
  }
  jniNativeInterface* table = nullptr;
  if (jvmti->GetJNIFunctionTable(&table) != JVMTI_ERROR_NONE) {
    why = "no JNI function table";
    return false;
  }
  forwardTo = *table;
  VMTEST_COUNT_MADE(table, FindClass);
  VMTEST_COUNT_MADE(table, GetObjectClass);
  VMTEST_COUNT_MADE(table, GetSuperclass);
  VMTEST_COUNT_MADE(table, NewObjectA);
  VMTEST_COUNT_MADE(table, NewObjectV);
  VMTEST_COUNT_MADE(table, NewStringUTF);
  VMTEST_COUNT_MADE(table, NewObjectArray);
  VMTEST_COUNT_MADE(table, GetObjectArrayElement);
  VMTEST_COUNT_MADE(table, CallObjectMethodA);
  VMTEST_COUNT_MADE(table, CallObjectMethodV);
  VMTEST_COUNT_MADE(table, CallStaticObjectMethodA);
  VMTEST_COUNT_MADE(table, CallStaticObjectMethodV);
  VMTEST_COUNT_MADE(table, ExceptionOccurred);
  VMTEST_COUNT_MADE(table, NewLocalRef);
  table->DeleteLocalRef = &deleteLocalRef;
  table->NewGlobalRef = &newGlobalRef;
  table->DeleteGlobalRef = &deleteGlobalRef;
  const bool set = jvmti->SetJNIFunctionTable(table) == JVMTI_ERROR_NONE;
  jvmti->Deallocate(reinterpret_cast<unsigned char*>(table));
  if (!set) why = "the JNI function table was not replaced";
  return set;
}

JavaVM* startVm(std::string& why) {
  zantest::SmallJavaVmSettings settings;
  settings.checkJni = true;
  settings.collectOutput = true;
  settings.classPath = JAVA_VM_TEST_FIXTURES_JAR;
  JavaVM* started = zantest::startSmallJavaVm(JAVA_TEST_JVM_LIBRARY, why, settings);
  if (started && !installCountingTable(started, why)) return nullptr;
  return started;
}

}  // namespace

JavaVM* vm(std::string& why) {
  static std::string reason;
  static JavaVM* const started = startVm(reason);
  why = reason;
  return started;
}

JNIEnv* currentEnv(JavaVM* vm) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) return nullptr;
  return env;
}

RefCounts refCounts() { return {localMade, localDeleted, globalMade, globalDeleted}; }

void refuseGlobalRefs(bool refuse) { refuseGlobal = refuse; }

jclass fixtureClass(JNIEnv* env) {
  jclass cls = env->FindClass("zantest/JniFixture");
  if (!cls) {
    env->ExceptionClear();
    throw std::runtime_error("no fixture class");
  }
  return cls;
}

void setFixtureMode(JNIEnv* env, int mode) {
  jclass cls = fixtureClass(env);
  env->SetStaticIntField(cls, env->GetStaticFieldID(cls, "mode", "I"), mode);
  env->DeleteLocalRef(cls);
}

std::string text(JNIEnv* env, jstring string) {
  const char* chars = env->GetStringUTFChars(string, nullptr);
  if (!chars) throw std::runtime_error("no characters");
  std::string copy(chars);
  env->ReleaseStringUTFChars(string, chars);
  return copy;
}

StderrCapture::StderrCapture() {
  std::fflush(stderr);
  file_ = ::memfd_create("captured_stderr", 0);
  saved_ = ::dup(STDERR_FILENO);
  if (file_ < 0 || saved_ < 0) throw std::runtime_error("cannot capture standard error");
  ::dup2(file_, STDERR_FILENO);
}

StderrCapture::~StderrCapture() { take(); }

std::string StderrCapture::take() {
  if (file_ < 0) return std::string();
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
  std::string captured;
  char buffer[4096];
  off_t offset = 0;
  for (ssize_t n; (n = ::pread(file_, buffer, sizeof buffer, offset)) > 0; offset += n) {
    captured.append(buffer, static_cast<size_t>(n));
  }
  ::close(file_);
  file_ = -1;
  return captured;
}

ForwardingVm::ForwardingVm(JavaVM* real, Mode mode) : real_(real), mode_(mode) {
  table_.DestroyJavaVM = &destroy;
  table_.AttachCurrentThread = &attach;
  table_.DetachCurrentThread = &detach;
  table_.GetEnv = &getEnv;
  table_.AttachCurrentThreadAsDaemon = &attachAsDaemon;
  shell_.vm.functions = &table_;
  shell_.owner = this;
}

std::set<const void*> ForwardingVm::attachRecords() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return attachRecords_;
}

ForwardingVm& ForwardingVm::of(JavaVM* vm) { return *reinterpret_cast<Shell*>(vm)->owner; }

jint JNICALL ForwardingVm::destroy(JavaVM*) { return JNI_ERR; }

jint JNICALL ForwardingVm::attach(JavaVM* vm, void** env, void* args) {
  ForwardingVm& self = of(vm);
  ++self.attachCalls_;
  {
    const std::lock_guard<std::mutex> hold(self.lock_);
    self.attachRecords_.insert(args);
  }
  if (self.mode_ == Mode::attachFails) return JNI_ERR;
  return self.real_->AttachCurrentThread(env, args);
}

jint JNICALL ForwardingVm::attachAsDaemon(JavaVM* vm, void** env, void* args) {
  return of(vm).real_->AttachCurrentThreadAsDaemon(env, args);
}

jint JNICALL ForwardingVm::detach(JavaVM* vm) {
  ForwardingVm& self = of(vm);
  ++self.detachCalls_;
  return self.real_->DetachCurrentThread();
}

jint JNICALL ForwardingVm::getEnv(JavaVM* vm, void** env, jint version) {
  ForwardingVm& self = of(vm);
  ++self.getEnvCalls_;
  switch (self.mode_) {
    case Mode::getEnvVersionError:
      return JNI_EVERSION;
    case Mode::getEnvNoEnvironment:
      return JNI_OK;
    default:
      return self.real_->GetEnv(env, version);
  }
}

void VmTest::SetUp() {
  std::string why;
  vm_ = vm(why);
  if (!vm_) GTEST_SKIP() << why;
  env_ = currentEnv(vm_);
  ASSERT_NE(env_, nullptr);
  zantest::takeJavaVmOutput();
  before_ = refCounts();
}

void VmTest::TearDown() {
  if (!vm_) return;
  EXPECT_EQ(zantest::takeJavaVmOutput(), "");
  EXPECT_FALSE(env_->ExceptionCheck());
  env_->ExceptionClear();
  const RefCounts after = refCounts();
  EXPECT_EQ(after.localMade - before_.localMade, after.localDeleted - before_.localDeleted)
      << "local references made and deleted differ";
  setFixtureMode(env_, 0);
}

}  // namespace vmtest
