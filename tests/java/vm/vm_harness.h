// The Java VM of a test process and the VM's own interception points, for
// the tests of the JNI layer.
#ifndef ZAN_TESTS_JAVA_VM_VM_HARNESS_H
#define ZAN_TESTS_JAVA_VM_VM_HARNESS_H

#include <gtest/gtest.h>
#include <jni.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>

namespace vmtest {

// The VM, started on first use in this process with -Xcheck:jni, the
// fixture classes on its class path, its printing collected, and the JNI
// function table counting references.  Null, with the reason in `why`, when
// it cannot start.  The thread that starts it stays attached.
JavaVM* vm(std::string& why);

// The calling thread's environment; null when it is not attached.
JNIEnv* currentEnv(JavaVM* vm);

// References made and deleted through the JNI function table, on every
// thread, since the VM started.
struct RefCounts {
  long localMade = 0;
  long localDeleted = 0;
  long globalMade = 0;
  long globalDeleted = 0;
};
RefCounts refCounts();
// While set, NewGlobalRef answers null whatever it is given.
void refuseGlobalRefs(bool refuse);

// The fixture class zantest.JniFixture (a local reference) and the outcome
// its methods give: 0 a result, 1 null, 2 an IllegalStateException.
jclass fixtureClass(JNIEnv* env);
void setFixtureMode(JNIEnv* env, int mode);

// A Java string's modified UTF-8.
std::string text(JNIEnv* env, jstring string);

// What reaches file descriptor 2 while the object lives.
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;
  // Ends the capture (once) and returns what was written.
  std::string take();

 private:
  int saved_ = -1;
  int file_ = -1;
};

// A JavaVM of the test's own whose invocation table forwards to the real VM,
// counts, and fails as told.
class ForwardingVm {
 public:
  enum class Mode {
    forward,
    getEnvVersionError,   // GetEnv answers JNI_EVERSION
    getEnvNoEnvironment,  // GetEnv answers JNI_OK and gives no environment
    attachFails,          // AttachCurrentThread answers JNI_ERR
  };

  explicit ForwardingVm(JavaVM* real, Mode mode = Mode::forward);
  ForwardingVm(const ForwardingVm&) = delete;
  ForwardingVm& operator=(const ForwardingVm&) = delete;

  JavaVM* vm() { return &shell_.vm; }
  int getEnvCalls() const { return getEnvCalls_; }
  int attachCalls() const { return attachCalls_; }
  int detachCalls() const { return detachCalls_; }
  // The distinct attach records that AttachCurrentThread was given.
  std::set<const void*> attachRecords() const;

 private:
  struct Shell {
    JavaVM vm;
    ForwardingVm* owner;
  };
  static ForwardingVm& of(JavaVM* vm);
  static jint JNICALL destroy(JavaVM* vm);
  static jint JNICALL attach(JavaVM* vm, void** env, void* args);
  static jint JNICALL attachAsDaemon(JavaVM* vm, void** env, void* args);
  static jint JNICALL detach(JavaVM* vm);
  static jint JNICALL getEnv(JavaVM* vm, void** env, jint version);

  JavaVM* real_;
  Mode mode_;
  JNIInvokeInterface_ table_{};
  Shell shell_{};
  std::atomic<int> getEnvCalls_{0};
  std::atomic<int> attachCalls_{0};
  std::atomic<int> detachCalls_{0};
  mutable std::mutex lock_;
  std::set<const void*> attachRecords_;
};

// A test on the process's VM, run on the thread that started it (attached).
// It ends with nothing printed by the VM, no Java exception pending and the
// local references made and deleted even.
class VmTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  JavaVM* vm_ = nullptr;
  JNIEnv* env_ = nullptr;

 private:
  RefCounts before_;
};

}  // namespace vmtest

#endif
