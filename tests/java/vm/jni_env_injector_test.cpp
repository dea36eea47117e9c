#include "zanqob/jni_env_injector.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "vm_harness.h"
#include "zanqob/jni_calls.h"
#include "zanqob/jni_refs.h"

namespace {

using vmtest::ForwardingVm;

const char kAttachedName[] = "<automatically attached by jpipe::JNIEnvInjector>";

// The calling thread's name, as Java reports it.
std::string javaThreadName(JNIEnv* env) {
  const jpipe::LocalRef_<jclass> cls(env, vmtest::fixtureClass(env));
  const jmethodID method = env->GetStaticMethodID(cls.get(), "threadName", "()Ljava/lang/String;");
  const jpipe::LocalRef_<jobject> name(env,
                                       jpipe::callStaticMethod<jobject>(env, cls.get(), method));
  return vmtest::text(env, static_cast<jstring>(name.get()));
}

// Leaves a ClassNotFoundException pending.
void leaveJavaExceptionPending(JNIEnv* env) {
  const jpipe::LocalRef_<jclass> cls(env, vmtest::fixtureClass(env));
  const jmethodID method =
      env->GetStaticMethodID(cls.get(), "classNamed", "(Ljava/lang/String;)Ljava/lang/Class;");
  const jpipe::LocalRef_<jstring> name(env, env->NewStringUTF("zantest.NoSuchClass"));
  jvalue arg;
  arg.l = name.get();
  const jpipe::LocalRef_<jobject> none(env, env->CallStaticObjectMethodA(cls.get(), method, &arg));
}

jint attachState(JavaVM* vm) {
  JNIEnv* env = nullptr;
  return vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
}

// Runs `body` on a new thread and waits for it.
void onNewThread(const std::function<void()>& body) { std::thread(body).join(); }

using JniEnvInjector = vmtest::VmTest;

// However the callable ends, the thread that the injector attached is
// detached afterwards, and nothing reaches standard error: a Java exception
// left pending is cleared before the detach instead of being printed.
TEST_F(JniEnvInjector, AttachesAThreadThatIsNotAttachedForOneCallOnly) {
  struct Road {
    const char* name;
    std::function<void(JNIEnv*)> after;
    bool throws;
  };
  const Road roads[] = {
      {"returns", [](JNIEnv*) {}, false},
      {"throws a C++ exception", [](JNIEnv*) { throw std::runtime_error("callable failed"); },
       true},
      {"leaves a Java exception pending", &leaveJavaExceptionPending, false},
  };
  const jpipe::JNIEnvInjector inject(vm_);
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    std::string name;
    bool threw = false;
    jint afterwards = JNI_OK;
    vmtest::StderrCapture stderrCapture;
    onNewThread([&] {
      try {
        inject([&](JNIEnv* env) {
          name = javaThreadName(env);
          road.after(env);
        });
      } catch (const std::runtime_error& e) {
        threw = std::string(e.what()) == "callable failed";
      }
      afterwards = attachState(vm_);
    });
    EXPECT_EQ(stderrCapture.take(), "");
    EXPECT_EQ(name, kAttachedName);
    EXPECT_EQ(threw, road.throws);
    EXPECT_EQ(afterwards, JNI_EDETACHED);
  }
}

// An attached thread keeps its environment, its attachment and its pending
// exception.
TEST_F(JniEnvInjector, UsesTheEnvironmentOfAnAttachedThreadAndLeavesItAttached) {
  ForwardingVm forwarding(vm_);
  const jpipe::JNIEnvInjector inject(forwarding.vm());
  JNIEnv* seen = inject([](JNIEnv* env) {
    leaveJavaExceptionPending(env);
    return env;
  });
  EXPECT_EQ(seen, env_);
  EXPECT_TRUE(env_->ExceptionCheck());
  env_->ExceptionClear();
  EXPECT_EQ(attachState(vm_), JNI_OK);
  EXPECT_EQ(forwarding.attachCalls(), 0);
  EXPECT_EQ(forwarding.detachCalls(), 0);
}

TEST_F(JniEnvInjector, NestedCallsAttachOnce) {
  ForwardingVm forwarding(vm_);
  const jpipe::JNIEnvInjector outer(forwarding.vm());
  const jpipe::JNIEnvInjector inner(forwarding.vm());
  std::string innerName;
  bool sameEnv = false;
  jint afterwards = JNI_OK;
  onNewThread([&] {
    outer([&](JNIEnv* outerEnv) {
      inner([&](JNIEnv* innerEnv) {
        sameEnv = innerEnv == outerEnv;
        innerName = javaThreadName(innerEnv);
      });
    });
    afterwards = attachState(vm_);
  });
  EXPECT_TRUE(sameEnv);
  EXPECT_EQ(innerName, kAttachedName);
  EXPECT_EQ(forwarding.attachCalls(), 1);
  EXPECT_EQ(forwarding.detachCalls(), 1);
  EXPECT_EQ(afterwards, JNI_EDETACHED);
}

// Copies, made by copying and by assignment, work on after the original is
// gone, on many threads at once, and all hand the VM the same attach record.
TEST_F(JniEnvInjector, CopiesOutliveTheOriginalAndShareOneAttachRecord) {
  constexpr int kThreads = 8;
  constexpr int kCalls = 50;
  ForwardingVm forwarding(vm_);
  auto original = std::make_unique<jpipe::JNIEnvInjector>(forwarding.vm());
  std::vector<jpipe::JNIEnvInjector> copies(kThreads - 1, *original);
  copies.emplace_back();
  copies.back() = *original;
  jpipe::JNIEnvInjector& same = copies.front();
  copies.front() = same;
  original.reset();

  std::vector<int> named(kThreads, 0);
  std::vector<jint> afterwards(kThreads, JNI_OK);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kCalls; ++i) {
        named[t] += copies[t]([](JNIEnv* env) { return javaThreadName(env) == kAttachedName; });
      }
      afterwards[t] = attachState(vm_);
    });
  }
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(named[t], kCalls);
    EXPECT_EQ(afterwards[t], JNI_EDETACHED);
  }
  EXPECT_EQ(forwarding.attachCalls(), kThreads * kCalls);
  EXPECT_EQ(forwarding.detachCalls(), kThreads * kCalls);
  EXPECT_EQ(forwarding.attachRecords().size(), 1u);
}

TEST_F(JniEnvInjector, AnEmptyInjectorRaisesBadFunctionCall) {
  const jpipe::JNIEnvInjector empty;
  bool called = false;
  EXPECT_THROW(empty([&](JNIEnv*) { called = true; }), std::bad_function_call);
  EXPECT_FALSE(called);
}

// A thread that cannot reach the VM gets the failure's class; the callable
// does not run and nothing is detached.
TEST_F(JniEnvInjector, AVmThatGivesNoEnvironmentRaisesItsFailure) {
  struct Case {
    const char* name;
    ForwardingVm::Mode mode;
    bool nullVm;
    std::function<void(const jpipe::JNIEnvInjector&, bool&)> expectFailure;
  };
  const auto getEnvError = [](const jpipe::JNIEnvInjector& inject, bool& called) {
    EXPECT_THROW(inject([&](JNIEnv*) { called = true; }), jpipe::GetEnvError);
  };
  const auto attachError = [](const jpipe::JNIEnvInjector& inject, bool& called) {
    EXPECT_THROW(inject([&](JNIEnv*) { called = true; }), jpipe::AttachCurrentThreadError);
  };
  const Case cases[] = {
      {"GetEnv answers JNI_EVERSION", ForwardingVm::Mode::getEnvVersionError, false, getEnvError},
      {"GetEnv succeeds without an environment", ForwardingVm::Mode::getEnvNoEnvironment, false,
       getEnvError},
      {"AttachCurrentThread fails", ForwardingVm::Mode::attachFails, false, attachError},
      {"no VM at all", ForwardingVm::Mode::forward, true, getEnvError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForwardingVm forwarding(vm_, c.mode);
    const jpipe::JNIEnvInjector inject(c.nullVm ? nullptr : forwarding.vm());
    bool called = false;
    jint afterwards = JNI_OK;
    onNewThread([&] {
      c.expectFailure(inject, called);
      afterwards = attachState(vm_);
    });
    EXPECT_FALSE(called);
    EXPECT_EQ(afterwards, JNI_EDETACHED);
    EXPECT_EQ(forwarding.detachCalls(), 0);
  }
}

}  // namespace
