#include <dlfcn.h>
#include <gtest/gtest.h>

#include "jqa/java_vm_config.h"
#include "jqa/jvm_config_holder.h"
#include "jqa/thread_attachment.h"

namespace {

class FixedConfig : public jqa::JavaVMConfig {
 public:
  explicit FixedConfig(JavaVM* vm) : vm_(vm) {}
  bool hasJavaVM() const override { return vm_ != nullptr; }
  jclass loadOpaqueJavaInterface(const char*, const char*) const override { return nullptr; }
  JavaVM* getJavaVM() const override { return vm_; }
  std::string jvmLocation() const override { return JQA_TEST_FAKE_JVM; }

 private:
  JavaVM* vm_;
};

struct FakeJvm {
  FakeJvm() : handle(dlopen(JQA_TEST_FAKE_JVM, RTLD_NOW)) {
    attaches = reinterpret_cast<int (*)()>(dlsym(handle, "fake_jvm_attaches"));
    detaches = reinterpret_cast<int (*)()>(dlsym(handle, "fake_jvm_detaches"));
  }
  ~FakeJvm() {
    qljSetJVMConfig(nullptr);
    dlclose(handle);
  }
  void* handle;
  int (*attaches)();
  int (*detaches)();
};

}  // namespace

TEST(JavaInterface, FindsTheRunningVMOfAVMLibraryOnly) {
  FakeJvm jvm;
  ASSERT_NE(jvm.handle, nullptr) << dlerror();
  JavaVM* vm = nullptr;
  EXPECT_TRUE(jqa::javaAlreadyStarted(&vm, jvm.handle));
  EXPECT_NE(vm, nullptr);
  void* self = dlopen(nullptr, RTLD_NOW);
  JavaVM* none = nullptr;
  EXPECT_FALSE(jqa::javaAlreadyStarted(&none, self)) << "no VM library behind the handle";
  EXPECT_EQ(none, nullptr);
  EXPECT_FALSE(jqa::javaAlreadyStarted(&none, nullptr));
  dlclose(self);
}

TEST(JavaInterface, AttachmentsAttachOnceAndDetachOnlyWhatTheyAttached) {
  FakeJvm jvm;
  ASSERT_NE(jvm.handle, nullptr);
  JavaVM* vm = nullptr;
  ASSERT_TRUE(jqa::javaAlreadyStarted(&vm, jvm.handle));
  EXPECT_EQ(qljGetJVMConfig(), nullptr);
  qljSetJVMConfig(std::make_shared<FixedConfig>(vm));
  ASSERT_NE(qljGetJVMConfig(), nullptr);

  long live = qljLiveAttachmentCount();
  {
    qljVMThreadAttachment outer;
    EXPECT_NE(outer.env(), nullptr);
    {
      qljVMThreadAttachment inner;  // already attached: nothing more
      EXPECT_EQ(qljLiveAttachmentCount(), live + 2);
    }
    EXPECT_EQ(jvm.attaches(), 1);
    EXPECT_EQ(jvm.detaches(), 0);
  }
  EXPECT_EQ(jvm.detaches(), 1);
  EXPECT_EQ(qljLiveAttachmentCount(), live);

  long calls = qljDetachCallCount();
  qljDetachCurrentThread();  // not attached: the VM is not asked
  EXPECT_EQ(jvm.detaches(), 1);
  { qljVMThreadAttachment a; }
  EXPECT_EQ(qljDetachCallCount(), calls + 1);

  qljFailNextAttachment();
  EXPECT_THROW(qljVMThreadAttachment(), JavaVMConfigException);
  EXPECT_EQ(qljLiveAttachmentCount(), live);
}

TEST(JavaInterface, WithoutAConfiguredVMAnAttachmentAttachesNothing) {
  qljSetJVMConfig(nullptr);
  qljVMThreadAttachment a;
  EXPECT_EQ(a.env(), nullptr);
}
