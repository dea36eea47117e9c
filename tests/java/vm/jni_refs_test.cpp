#include "zanqob/jni_refs.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "vm_harness.h"
#include "zanqob/jni_calls.h"

namespace {

using jpipe::GlobalRef_;
using jpipe::LocalRef_;
using vmtest::ForwardingVm;

long liveGlobals() {
  const vmtest::RefCounts counts = vmtest::refCounts();
  return counts.globalMade - counts.globalDeleted;
}

using JniRefs = vmtest::VmTest;

TEST_F(JniRefs, NewGlobalRefOfNullIsNull) {
  const long before = liveGlobals();
  EXPECT_EQ(jpipe::newGlobalRef(env_, nullptr), nullptr);
  EXPECT_EQ(liveGlobals(), before);
}

// Reached through the interception table: a real VM makes a reference for
// every live object it has room for.
TEST_F(JniRefs, ALiveObjectWithoutAGlobalReferenceIsAFailure) {
  const LocalRef_<jclass> cls(env_, vmtest::fixtureClass(env_));
  vmtest::refuseGlobalRefs(true);
  EXPECT_THROW(jpipe::newGlobalRef(env_, cls.get()), jpipe::NewGlobalRefError);
  vmtest::refuseGlobalRefs(false);
  EXPECT_FALSE(env_->ExceptionCheck());
}

TEST_F(JniRefs, AHolderOfNullIsCopiedAndDestroyedWithoutTheVm) {
  ForwardingVm forwarding(vm_);
  const jpipe::JNIEnvInjector inject(forwarding.vm());
  const long before = liveGlobals();
  {
    const GlobalRef_<jclass> taken(inject, static_cast<jclass>(nullptr));
    const LocalRef_<jclass> none(env_, nullptr);
    const GlobalRef_<jclass> made(inject, none);
    const GlobalRef_<jclass> copy(made);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(taken.get(), nullptr);
  }
  EXPECT_EQ(forwarding.getEnvCalls(), 0);
  EXPECT_EQ(liveGlobals(), before);
}

// Each copy owns a reference of its own, made and deleted on threads that
// the injector attaches for that one call.
TEST_F(JniRefs, CopiesOnUnattachedThreadsLeaveGlobalReferencesEven) {
  constexpr int kThreads = 4;
  const long before = liveGlobals();
  const jpipe::JNIEnvInjector inject(vm_);
  {
    const LocalRef_<jclass> cls(env_, vmtest::fixtureClass(env_));
    const GlobalRef_<jclass> original(inject, cls);
    ASSERT_NE(original.get(), nullptr);
    EXPECT_NE(original.get(), cls.get());
    EXPECT_EQ(liveGlobals(), before + 1);
    std::vector<int> sameObject(kThreads, 0);
    std::vector<jint> afterwards(kThreads, JNI_OK);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        {
          const GlobalRef_<jclass> copy(original);
          sameObject[t] = copy.get() != original.get() && inject([&](JNIEnv* env) {
                            return env->IsSameObject(copy.get(), original.get()) == JNI_TRUE;
                          });
        }
        JNIEnv* env = nullptr;
        afterwards[t] = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
      });
    }
    for (std::thread& t : threads) t.join();
    for (int t = 0; t < kThreads; ++t) {
      EXPECT_TRUE(sameObject[t]);
      EXPECT_EQ(afterwards[t], JNI_EDETACHED);
    }
    EXPECT_EQ(liveGlobals(), before + 1);
  }
  EXPECT_EQ(liveGlobals(), before);
}

TEST_F(JniRefs, AReleasedReferenceIsTheCallersToDelete) {
  const long before = liveGlobals();
  jclass released = nullptr;
  {
    const LocalRef_<jclass> cls(env_, vmtest::fixtureClass(env_));
    GlobalRef_<jclass> holder(jpipe::JNIEnvInjector(vm_), cls);
    released = holder.release();
    EXPECT_EQ(holder.get(), nullptr);
  }
  EXPECT_EQ(liveGlobals(), before + 1);
  env_->DeleteGlobalRef(released);
  EXPECT_EQ(liveGlobals(), before);
}

// A throw out of a destructor would end the process; the reference is left
// in place instead.
TEST_F(JniRefs, ADestructorOnAThreadThatCannotAttachDoesNotThrow) {
  ForwardingVm refusing(vm_, ForwardingVm::Mode::attachFails);
  const LocalRef_<jclass> cls(env_, vmtest::fixtureClass(env_));
  const jclass global = static_cast<jclass>(env_->NewGlobalRef(cls.get()));
  auto holder = std::make_unique<GlobalRef_<jclass>>(jpipe::JNIEnvInjector(refusing.vm()), global);
  std::thread([&] { holder.reset(); }).join();
  EXPECT_EQ(refusing.attachCalls(), 1);
  EXPECT_EQ(refusing.detachCalls(), 0);
  // Still a valid reference, the caller's to delete now.
  EXPECT_TRUE(env_->IsSameObject(global, cls.get()));
  const long before = liveGlobals();
  env_->DeleteGlobalRef(global);
  EXPECT_EQ(liveGlobals(), before - 1);
}

}  // namespace
