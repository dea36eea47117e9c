#include "zanqob/jni_calls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "vm_harness.h"
#include "zanqob/jni_refs.h"

namespace {

using jpipe::LocalRef_;

class JniCalls : public vmtest::VmTest {
 protected:
  void SetUp() override {
    VmTest::SetUp();
    if (IsSkipped()) return;
    cls_ = vmtest::fixtureClass(env_);
    const jmethodID constructor = env_->GetMethodID(cls_, "<init>", "()V");
    fixture_ = env_->NewObjectA(cls_, constructor, nullptr);
    part_ = env_->NewStringUTF("part");
  }
  void TearDown() override {
    if (env_) {
      env_->DeleteLocalRef(part_);
      env_->DeleteLocalRef(fixture_);
      env_->DeleteLocalRef(cls_);
    }
    VmTest::TearDown();
  }

  jmethodID method(const char* name, const char* signature) {
    return env_->GetMethodID(cls_, name, signature);
  }
  jmethodID staticMethod(const char* name, const char* signature) {
    return env_->GetStaticMethodID(cls_, name, signature);
  }
  // Java's own text of an object.
  std::string javaText(jobject object) {
    const LocalRef_<jclass> objectClass(env_, env_->FindClass("java/lang/Object"));
    const jmethodID toString =
        env_->GetMethodID(objectClass.get(), "toString", "()Ljava/lang/String;");
    const LocalRef_<jobject> text(env_, env_->CallObjectMethodA(object, toString, nullptr));
    if (env_->ExceptionCheck()) return "(toString threw)";
    return vmtest::text(env_, static_cast<jstring>(text.get()));
  }
  bool pendingIsA(const char* className) {
    const LocalRef_<jthrowable> pending(env_, env_->ExceptionOccurred());
    env_->ExceptionClear();
    const LocalRef_<jclass> expected(env_, env_->FindClass(className));
    return pending.get() && env_->IsInstanceOf(pending.get(), expected.get());
  }

  jclass cls_ = nullptr;
  jobject fixture_ = nullptr;
  jstring part_ = nullptr;
};

// Each instance on a method that gives a result, null, or throws.
TEST_F(JniCalls, TheCallTemplatesReturnResultsAndNullAndRaiseJavaExceptions) {
  struct Case {
    const char* name;
    std::function<jobject()> call;
    std::string resultText;
  };
  jvalue part;
  part.l = part_;
  jvalue className;
  const LocalRef_<jstring> stringClassName(env_, env_->NewStringUTF("java.lang.String"));
  className.l = stringClassName.get();
  const Case cases[] = {
      {"callMethod<jobject>",
       [&] {
         return jpipe::callMethod<jobject>(env_, fixture_,
                                           method("object", "()Ljava/lang/Object;"));
       },
       "fixture"},
      {"callMethod<jstring>",
       [&] {
         return jpipe::callMethod<jstring>(env_, fixture_, method("text", "()Ljava/lang/String;"));
       },
       "fixture"},
      {"callMethodA<jobject>",
       [&] {
         return jpipe::callMethodA<jobject>(
             env_, fixture_, method("objectWith", "(Ljava/lang/String;)Ljava/lang/Object;"), &part);
       },
       "fixture part"},
      {"callMethodA<jstring>",
       [&] {
         return jpipe::callMethodA<jstring>(
             env_, fixture_, method("textWith", "(Ljava/lang/String;)Ljava/lang/String;"), &part);
       },
       "fixture part"},
      {"callStaticMethod<jobject>",
       [&] {
         return jpipe::callStaticMethod<jobject>(
             env_, cls_, staticMethod("staticObject", "()Ljava/lang/Object;"));
       },
       "static"},
      {"callStaticMethodA<jobject>",
       [&] {
         return jpipe::callStaticMethodA<jobject>(
             env_, cls_, staticMethod("staticObjectWith", "(Ljava/lang/String;)Ljava/lang/Object;"),
             &part);
       },
       "static part"},
      {"callStaticMethodA<jclass>",
       [&] {
         return jpipe::callStaticMethodA<jclass>(
             env_, cls_, staticMethod("classNamed", "(Ljava/lang/String;)Ljava/lang/Class;"),
             &className);
       },
       "class java.lang.String"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vmtest::setFixtureMode(env_, 0);
    const LocalRef_<jobject> result(env_, c.call());
    ASSERT_NE(result.get(), nullptr);
    EXPECT_EQ(javaText(result.get()), c.resultText);

    vmtest::setFixtureMode(env_, 1);
    EXPECT_EQ(c.call(), nullptr);
    EXPECT_FALSE(env_->ExceptionCheck());

    vmtest::setFixtureMode(env_, 2);
    try {
      c.call();
      ADD_FAILURE() << "no exception";
    } catch (const jpipe::Exception& e) {
      EXPECT_EQ(typeid(e), typeid(jpipe::Exception));
      EXPECT_STREQ(e.what(), jpipe::Exception().what());
    }
    // The Java exception stays pending for the catcher.
    EXPECT_TRUE(pendingIsA("java/lang/IllegalStateException"));
  }
}

// Each throwing call of the JNI support library on an input that fails.
TEST_F(JniCalls, TheSupportLibrarysCallsThrowTheClassThatNamesTheFailure) {
  struct Case {
    const char* name;
    std::function<void()> call;
    const std::type_info& thrown;
    const char* pending;  // the pending Java exception's class, or null
    const char* textPart;
  };
  const LocalRef_<jclass> stringClass(env_, env_->FindClass("java/lang/String"));
  const LocalRef_<jclass> numberClass(env_, env_->FindClass("java/lang/Number"));
  const LocalRef_<jobjectArray> strings(env_, env_->NewObjectArray(1, stringClass.get(), nullptr));
  jvalue nullText;
  nullText.l = nullptr;
  const Case cases[] = {
      {"findClass of a missing class", [&] { jpipe::findClass(env_, "zantest/NoSuch"); },
       typeid(jpipe::FindClassException), "java/lang/NoClassDefFoundError", "zantest/NoSuch"},
      {"getMethodID of a missing method", [&] { jpipe::getMethodID(env_, cls_, "missing", "()V"); },
       typeid(jpipe::NoSuchMethodException), "java/lang/NoSuchMethodError", "missing ()V"},
      {"getStaticMethodID of an instance method",
       [&] { jpipe::getStaticMethodID(env_, cls_, "act", "()V"); },
       typeid(jpipe::NoSuchMethodException), "java/lang/NoSuchMethodError", "act ()V"},
      {"newStringUTF of null", [&] { jpipe::newStringUTF(env_, nullptr); },
       typeid(jpipe::NullPointerException), nullptr, ""},
      {"newObject of an abstract class",
       [&] {
         jpipe::newObject(env_, numberClass.get(),
                          env_->GetMethodID(numberClass.get(), "<init>", "()V"));
       },
       typeid(jpipe::Exception), "java/lang/InstantiationException", ""},
      {"newObjectA whose constructor throws",
       [&] { jpipe::newObjectA(env_, cls_, method("<init>", "(Ljava/lang/String;)V"), &nullText); },
       typeid(jpipe::Exception), "java/lang/IllegalArgumentException", ""},
      {"newObjectArray of a negative length",
       [&] { jpipe::newObjectArray(env_, -1, stringClass.get(), nullptr); },
       typeid(jpipe::NewObjectArrayException), "java/lang/NegativeArraySizeException", ""},
      {"setObjectArrayElement past the end",
       [&] { jpipe::setObjectArrayElement(env_, strings.get(), 1, part_); },
       typeid(jpipe::ArrayIndexOutOfBoundsException), "java/lang/ArrayIndexOutOfBoundsException",
       ""},
      {"setObjectArrayElement of the wrong type",
       [&] { jpipe::setObjectArrayElement(env_, strings.get(), 0, fixture_); },
       typeid(jpipe::ArrayStoreException), "java/lang/ArrayStoreException", ""},
      {"getObjectClass of null", [&] { jpipe::getObjectClass(env_, nullptr); },
       typeid(jpipe::NullPointerException), nullptr, ""},
      {"getStringUTFChars of null", [&] { jpipe::getStringUTFChars(env_, nullptr); },
       typeid(jpipe::NullPointerException), nullptr, ""},
      {"callMethodA<void> of a method that throws",
       [&] {
         vmtest::setFixtureMode(env_, 2);
         jpipe::callMethodA<void>(env_, fixture_, method("act", "()V"), nullptr);
       },
       typeid(jpipe::Exception), "java/lang/IllegalStateException", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      ADD_FAILURE() << "no exception";
    } catch (const jpipe::Exception& e) {
      EXPECT_EQ(typeid(e), c.thrown) << typeid(e).name();
      EXPECT_NE(std::string(e.what()).find(c.textPart), std::string::npos) << e.what();
    }
    if (c.pending) {
      EXPECT_TRUE(pendingIsA(c.pending));
    } else {
      EXPECT_FALSE(env_->ExceptionCheck());
    }
  }
}

// The same calls, on inputs that work, give what the VM made.
TEST_F(JniCalls, TheSupportLibrarysCallsReturnWhatTheVmMade) {
  const LocalRef_<jclass> found(env_, jpipe::findClass(env_, "zantest/JniFixture"));
  EXPECT_TRUE(env_->IsSameObject(found.get(), cls_));
  const jmethodID textConstructor =
      jpipe::getMethodID(env_, cls_, "<init>", "(Ljava/lang/String;)V");
  const LocalRef_<jstring> word(env_, jpipe::newStringUTF(env_, "word"));
  jvalue arg;
  arg.l = word.get();
  const LocalRef_<jobject> made(env_, jpipe::newObjectA(env_, cls_, textConstructor, &arg));
  EXPECT_EQ(javaText(made.get()), "word");
  const LocalRef_<jobject> plain(
      env_, jpipe::newObject(env_, cls_, jpipe::getMethodID(env_, cls_, "<init>", "()V")));
  EXPECT_EQ(javaText(plain.get()), "fixture");
  const LocalRef_<jobjectArray> array(env_, jpipe::newObjectArray(env_, 2, cls_, nullptr));
  jpipe::setObjectArrayElement(env_, array.get(), 1, made.get());
  const LocalRef_<jobject> element(env_, env_->GetObjectArrayElement(array.get(), 1));
  EXPECT_TRUE(env_->IsSameObject(element.get(), made.get()));
  const LocalRef_<jclass> madeClass(env_, jpipe::getObjectClass(env_, made.get()));
  EXPECT_TRUE(env_->IsSameObject(madeClass.get(), cls_));
  const char* chars = jpipe::getStringUTFChars(env_, word.get());
  EXPECT_STREQ(chars, "word");
  env_->ReleaseStringUTFChars(word.get(), chars);
  jpipe::callMethodA<void>(env_, made.get(), jpipe::getMethodID(env_, cls_, "act", "()V"), nullptr);
  const jmethodID threadName =
      jpipe::getStaticMethodID(env_, cls_, "threadName", "()Ljava/lang/String;");
  EXPECT_NE(threadName, nullptr);
  EXPECT_FALSE(env_->ExceptionCheck());
}

}  // namespace
