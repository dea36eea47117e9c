#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "java/java_vm_config_deployed.h"
#include "jqa/interface_loading.h"
#include "jqa/java_vm_config.h"
#include "jqa/jvm_config_holder.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "vm_harness.h"
#include "zanqob/java_class_loader.h"
#include "zanqob/jni_calls.h"

namespace {

using jpipe::LocalRef_;

long liveGlobals() {
  const vmtest::RefCounts counts = vmtest::refCounts();
  return counts.globalMade - counts.globalDeleted;
}

class ClassLoaderSetUp : public vmtest::VmTest {
 protected:
  void SetUp() override {
    VmTest::SetUp();
    if (IsSkipped()) return;
    root_.emplace("QOBROOT", JAVA_TEST_RUNTIME_ROOT);
    config_.emplace();
    ASSERT_TRUE(config_->hasJavaVM());
  }

  // What the fixture's loadingReport tells of a loaded class.
  std::string report(jclass loaded) {
    const LocalRef_<jclass> fixture(env_, vmtest::fixtureClass(env_));
    const jmethodID method = env_->GetStaticMethodID(fixture.get(), "loadingReport",
                                                     "(Ljava/lang/Class;)Ljava/lang/String;");
    jvalue arg;
    arg.l = loaded;
    const LocalRef_<jobject> text(env_, env_->CallStaticObjectMethodA(fixture.get(), method, &arg));
    if (env_->ExceptionCheck()) {
      return "report failed: " + jvm_attach::exceptionToString(env_);
    }
    return vmtest::text(env_, static_cast<jstring>(text.get()));
  }

  // The report for a class loaded with these options, the reference deleted
  // afterwards; or the text of the configuration exception.
  std::string loadAndReport(const char* classPathOption, const char* libraryPathOption) {
    try {
      const jclass loaded = config_->loadOpaqueJavaInterface(classPathOption, libraryPathOption);
      const std::string text = report(loaded);
      env_->DeleteGlobalRef(loaded);
      return text;
    } catch (const JavaVMConfigException& e) {
      return std::string("JavaVMConfigException: ") + e.what();
    }
  }

  std::optional<zantest::ScopedEnv> root_;
  std::optional<JavaVMConfigDeployed> config_;
};

// The caller already holds local references of its own: beyond what the VM
// promises, the set-up has the room it reserved, and the checking VM stays
// silent (checked when the test ends).
TEST_F(ClassLoaderSetUp, LoadsTheInterfaceThroughTheManagersLoaderAndHandsOverOneReference) {
  std::vector<std::unique_ptr<LocalRef_<jstring>>> held;
  for (int i = 0; i < 12; ++i) {
    held.push_back(std::make_unique<LocalRef_<jstring>>(env_, env_->NewStringUTF("held")));
  }
  const long before = liveGlobals();
  const jclass loaded =
      config_->loadOpaqueJavaInterface("-Djava.class.path=/a.jar", "-Djava.library.path=/lib");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(liveGlobals(), before + 1);
  const std::string jars = std::string(" file:") + JAVA_TEST_RUNTIME_ROOT + "/java/jar/util.jar" +
                           " file:" + JAVA_TEST_RUNTIME_ROOT + "/java/jar/jqa.jar";
  EXPECT_EQ(report(loaded),
            "class path=/a.jar;library path=/lib"
            "|loader=com.pellinar.jqa.ClassLoaderManager$StandaloneClassLoader"
            "|parent=true|context=true|manager jars:" +
                jars);
  env_->DeleteGlobalRef(loaded);
  EXPECT_EQ(liveGlobals(), before);
}

TEST_F(ClassLoaderSetUp, TheManagerReceivesWhatFollowsEachPrefix) {
  struct Case {
    const char* classPathOption;
    const char* libraryPathOption;
    std::string received;
  };
  const std::string classPathMissing =
      "JavaVMConfigException: the Java VM option has no \"-Djava.class.path=\"";
  const Case cases[] = {
      {"-Djava.class.path=/x/a.jar:/x/b", "-Djava.library.path=/bin",
       "class path=/x/a.jar:/x/b;library path=/bin"},
      {"-Xmx64m -Djava.class.path=/x/a.jar", "-Xss1m -Djava.library.path=bin",
       "class path=/x/a.jar;library path=bin"},
      {"-Djava.class.path=a.jar;b", "-Djava.library.path=bin",
       "class path=a.jar;b;library path=bin"},
      {"-Djava.class.path=", "-Djava.library.path=", "class path=;library path="},
      {"-cp /x/a.jar", "-Djava.library.path=bin", classPathMissing},
      {nullptr, "-Djava.library.path=bin", classPathMissing},
      {"-Djava.class.path=/x/a.jar", nullptr,
       "JavaVMConfigException: the Java VM option has no \"-Djava.library.path=\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.classPathOption ? c.classPathOption : "(null)");
    const long before = liveGlobals();
    const std::string received = loadAndReport(c.classPathOption, c.libraryPathOption);
    EXPECT_EQ(received.substr(0, received.find('|')), c.received);
    EXPECT_EQ(liveGlobals(), before);
  }
}

TEST_F(ClassLoaderSetUp, ARootWrittenWithEitherSeparatorGivesTheSameJars) {
  const std::string posix = JAVA_TEST_RUNTIME_ROOT;
  std::vector<std::string> seen;
  for (const std::string& root : {posix, zantest::toSys(posix), zantest::toSys(posix) + "\\"}) {
    const zantest::ScopedEnv rootVariable("QOBROOT", root.c_str());
    const std::string received = loadAndReport("-Djava.class.path=", "-Djava.library.path=");
    seen.push_back(received.substr(received.find("|manager jars:")));
  }
  EXPECT_EQ(seen[0], "|manager jars: file:" + posix + "/java/jar/util.jar file:" + posix +
                         "/java/jar/jqa.jar");
  EXPECT_EQ(seen[1], seen[0]);
  EXPECT_EQ(seen[2], seen[0]);
}

// The Java exception behind a failure is described in the message, on a
// thread that the set-up attaches as on one that was attached, and is no
// longer pending afterwards; the VM prints nothing of it.
TEST_F(ClassLoaderSetUp, AFailingJavaSideGivesItsStackTraceInTheMessage) {
  struct Case {
    const char* root;
    std::string head;  // the caught failure's text
    const char* javaException;
    bool javaFrames;  // the VM threw from Java code, not from its own lookup
  };
  // The lookup failure is thrown inside the JNI support library and caught
  // here, in the runtime, by its base.
  const std::string callFailed = std::string(jpipe::Exception().what()) + "\n";
  const Case cases[] = {
      {"no_jars", callFailed,
       "java.lang.ClassNotFoundException: com.pellinar.jqa.ClassLoaderManager", true},
      {"throwing_manager", callFailed,
       "java.lang.IllegalStateException: the manager refuses /a.jar", true},
      {"manager_without_method",
       "method not found: getStandaloneClassLoader "
       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/ClassLoader;)Ljava/lang/ClassLoader;\n",
       "java.lang.NoSuchMethodError: static "
       "Lcom/pellinar/jqa/ClassLoaderManager;.getStandaloneClassLoader",
       false},
      {"no_interface", callFailed,
       "java.lang.ClassNotFoundException: com.pellinar.jqa.OpaqueJavaInterface", true},
  };
  for (const Case& c : cases) {
    const std::string root = std::string(JAVA_TEST_FAILING_ROOTS) + "/" + c.root;
    const zantest::ScopedEnv rootVariable("QOBROOT", root.c_str());
    for (const bool attached : {true, false}) {
      SCOPED_TRACE(std::string(c.root) + (attached ? ", attached" : ", not attached"));
      const long before = liveGlobals();
      std::string message;
      bool pendingAfterwards = true;
      jint stateAfterwards = JNI_ERR;
      const auto load = [&] {
        try {
          config_->loadOpaqueJavaInterface("-Djava.class.path=/a.jar", "-Djava.library.path=");
        } catch (const JavaVMConfigException& e) {
          message = e.what();
        }
        JNIEnv* env = nullptr;
        stateAfterwards = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
        pendingAfterwards = env && env->ExceptionCheck();
      };
      vmtest::StderrCapture stderrCapture;
      if (attached) {
        load();
      } else {
        std::thread(load).join();
      }
      EXPECT_EQ(stderrCapture.take(), "");
      EXPECT_EQ(message.substr(0, c.head.size()), c.head);
      EXPECT_EQ(message.substr(c.head.size(), std::string(c.javaException).size()), c.javaException)
          << message;
      EXPECT_EQ(message.back(), '\n') << message;
      EXPECT_EQ(message.find("\n\tat ") != std::string::npos, c.javaFrames) << message;
      EXPECT_FALSE(pendingAfterwards);
      EXPECT_EQ(stateAfterwards, attached ? JNI_OK : JNI_EDETACHED);
      EXPECT_EQ(liveGlobals(), before);
    }
  }
}

TEST_F(ClassLoaderSetUp, LoadsOnManyUnattachedThreadsAtOnce) {
  constexpr int kThreads = 8;
  const long before = liveGlobals();
  std::vector<jclass> loaded(kThreads, nullptr);
  std::vector<jint> afterwards(kThreads, JNI_OK);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      loaded[t] = config_->loadOpaqueJavaInterface("-Djava.class.path=", "-Djava.library.path=");
      JNIEnv* env = nullptr;
      afterwards[t] = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    });
  }
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_NE(loaded[t], nullptr);
    EXPECT_EQ(afterwards[t], JNI_EDETACHED);
    EXPECT_EQ(report(loaded[t]).substr(0, 36), "class path=;library path=|loader=com");
    env_->DeleteGlobalRef(loaded[t]);
  }
  EXPECT_EQ(liveGlobals(), before);
}

// The Java interface library's use of the installed configuration: POSIX
// entries joined with ':', and the class's reference kept until the
// configuration is removed.
TEST_F(ClassLoaderSetUp, TheInstalledConfigurationKeepsTheLoadedClassUntilItIsRemoved) {
  qljSetJVMConfig(std::make_shared<JavaVMConfigDeployed>());
  const long before = liveGlobals();
  EXPECT_EQ(qljLoadJavaInterface({"\\x\\a.jar", "/y/b"}, {"\\lib", "bin"}),
            "class path=/x/a.jar:/y/b;library path=/lib:bin");
  EXPECT_EQ(liveGlobals(), before + 1);
  EXPECT_EQ(qljLoadJavaInterface({}, {}), "class path=;library path=");
  EXPECT_EQ(liveGlobals(), before + 1);
  qljSetJVMConfig(nullptr);
  EXPECT_EQ(liveGlobals(), before);
  EXPECT_THROW(qljLoadJavaInterface({}, {}), JavaVMConfigException);
}

class ExceptionText : public vmtest::VmTest {};

TEST_F(ExceptionText, IsJavasOwnStackTraceAndClearsTheException) {
  const LocalRef_<jclass> fixture(env_, vmtest::fixtureClass(env_));
  const jmethodID classNamed =
      env_->GetStaticMethodID(fixture.get(), "classNamed", "(Ljava/lang/String;)Ljava/lang/Class;");
  const LocalRef_<jstring> missing(env_, env_->NewStringUTF("zantest.Missing"));
  jvalue arg;
  arg.l = missing.get();
  const LocalRef_<jobject> none(env_,
                                env_->CallStaticObjectMethodA(fixture.get(), classNamed, &arg));
  const LocalRef_<jthrowable> thrown(env_, env_->ExceptionOccurred());
  ASSERT_NE(thrown.get(), nullptr);
  env_->ExceptionClear();

  const jmethodID stackTraceOf = env_->GetStaticMethodID(
      fixture.get(), "stackTraceOf", "(Ljava/lang/Throwable;)Ljava/lang/String;");
  jvalue throwable;
  throwable.l = thrown.get();
  const LocalRef_<jobject> expected(
      env_, env_->CallStaticObjectMethodA(fixture.get(), stackTraceOf, &throwable));
  ASSERT_FALSE(env_->ExceptionCheck());

  env_->Throw(thrown.get());
  const std::string text = jvm_attach::exceptionToString(env_);
  EXPECT_FALSE(env_->ExceptionCheck());
  EXPECT_EQ(text, vmtest::text(env_, static_cast<jstring>(expected.get())));
  EXPECT_EQ(text.rfind("java.lang.ClassNotFoundException: zantest.Missing\n", 0), 0u) << text;
}

TEST_F(ExceptionText, IsEmptyWithNothingPending) {
  EXPECT_EQ(jvm_attach::exceptionToString(env_), "");
  EXPECT_FALSE(env_->ExceptionCheck());
}

}  // namespace
