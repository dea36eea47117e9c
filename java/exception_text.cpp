#include <string>

#include "java/local_frame.h"
#include "zanqob/java_class_loader.h"
#include "zanqob/jni_calls.h"

namespace jvm_attach {

namespace {

using jpipe::LocalRef_;

// Gives a string's characters back on every way out.
class StringChars {
 public:
  StringChars(JNIEnv* env, jstring string)
      : env_(env), string_(string), chars_(jpipe::getStringUTFChars(env, string)) {}
  ~StringChars() { env_->ReleaseStringUTFChars(string_, chars_); }
  StringChars(const StringChars&) = delete;
  StringChars& operator=(const StringChars&) = delete;
  const char* get() const { return chars_; }

 private:
  JNIEnv* env_;
  jstring string_;
  const char* chars_;
};

}  // namespace

std::string exceptionToString(JNIEnv* env) {
  const LocalRef_<jthrowable> pending(env, env->ExceptionOccurred());
  if (!pending.get()) return std::string();
  env->ExceptionClear();
  const zan::LocalFrame frame(env, 9);
  const LocalRef_<jclass> exceptionClass(env, jpipe::getObjectClass(env, pending.get()));
  const LocalRef_<jclass> stringWriterClass(env, jpipe::findClass(env, "java/io/StringWriter"));
  const LocalRef_<jclass> printWriterClass(env, jpipe::findClass(env, "java/io/PrintWriter"));
  const LocalRef_<jclass> stringBufferClass(env, jpipe::findClass(env, "java/lang/StringBuffer"));
  const jmethodID stringWriterInit =
      jpipe::getMethodID(env, stringWriterClass.get(), "<init>", "()V");
  const jmethodID printWriterInit =
      jpipe::getMethodID(env, printWriterClass.get(), "<init>", "(Ljava/io/Writer;)V");
  const jmethodID printStackTrace =
      jpipe::getMethodID(env, exceptionClass.get(), "printStackTrace", "(Ljava/io/PrintWriter;)V");
  const jmethodID getBuffer =
      jpipe::getMethodID(env, stringWriterClass.get(), "getBuffer", "()Ljava/lang/StringBuffer;");
  const LocalRef_<jobject> stringWriter(
      env, jpipe::newObject(env, stringWriterClass.get(), stringWriterInit));
  jvalue writer;
  writer.l = stringWriter.get();
  const LocalRef_<jobject> printWriter(
      env, jpipe::newObjectA(env, printWriterClass.get(), printWriterInit, &writer));
  jvalue target;
  target.l = printWriter.get();
  jpipe::callMethodA<void>(env, pending.get(), printStackTrace, &target);
  const LocalRef_<jobject> buffer(env,
                                  jpipe::callMethod<jobject>(env, stringWriter.get(), getBuffer));
  const jmethodID toString =
      jpipe::getMethodID(env, stringBufferClass.get(), "toString", "()Ljava/lang/String;");
  const LocalRef_<jstring> text(env, jpipe::callMethod<jstring>(env, buffer.get(), toString));
  const StringChars chars(env, text.get());
  return std::string(chars.get());
}

}  // namespace jvm_attach
