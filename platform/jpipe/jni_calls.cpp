/*
 * Turns the signs of a failed JNI call, a null result or a pending Java exception, into C++
 * exceptions. Where an argument is tested for null, the test comes before the VM is called, so a
 * NullPointerException from here has no new Java exception behind it. Objects, classes, strings
 * and arrays are returned as local references, valid only on the calling thread.
 */
#include "jpipe/jni_calls.h"

#include <string>

namespace jpipe {

namespace {

// The VM reports a failed call by a pending Java exception.
void throwIfPending(JNIEnv* env) {
  if (env->ExceptionCheck()) throw Exception();
}

// A null part is spelled out because appending a null pointer to a std::string is undefined.
std::string methodText(const char* name, const char* signature) {
  return std::string("method not found: ") + (name ? name : "(null)") + " " +
         (signature ? signature : "(null)");
}

}  // namespace

template <>
void callMethodA<void>(JNIEnv* env, jobject object, jmethodID method, const jvalue* args) {
  // The call returns nothing, so a pending exception is its only sign of failure.
  env->CallVoidMethodA(object, method, args);
  throwIfPending(env);
}

jclass findClass(JNIEnv* env, const char* name) {
  if (!name) throw NullPointerException();
  jclass cls = env->FindClass(name);
  if (!cls) throw FindClassException(std::string("class not found: ") + name);
  return cls;
}

// The ID is not a reference: it needs no release and holds while the class stays loaded.
jmethodID getMethodID(JNIEnv* env, jclass cls, const char* name, const char* signature) {
  if (!cls || !name || !signature) throw NullPointerException();
  jmethodID method = env->GetMethodID(cls, name, signature);
  if (!method) throw NoSuchMethodException(methodText(name, signature));
  return method;
}

jmethodID getStaticMethodID(JNIEnv* env, jclass cls, const char* name, const char* signature) {
  if (!cls || !name || !signature) throw NullPointerException();
  jmethodID method = env->GetStaticMethodID(cls, name, signature);
  if (!method) throw NoSuchMethodException(methodText(name, signature));
  return method;
}

// The VM reads modified UTF-8, where a character above U+FFFF is written as two encoded
// surrogates, not as the usual four bytes.
jstring newStringUTF(JNIEnv* env, const char* text) {
  if (!text) throw NullPointerException();
  jstring string = env->NewStringUTF(text);
  if (!string) throw NewStringUTFException();
  return string;
}

jobject newObject(JNIEnv* env, jclass cls, jmethodID constructor) {
  // Null arguments suit only a constructor without parameters, since the VM reads one jvalue for
  // each parameter.
  return newObjectA(env, cls, constructor, nullptr);
}

jobject newObjectA(JNIEnv* env, jclass cls, jmethodID constructor, const jvalue* args) {
  if (!cls || !constructor) throw NullPointerException();
  jobject object = env->NewObjectA(cls, constructor, args);
  if (!object) throw Exception();
  return object;
}

jobjectArray newObjectArray(JNIEnv* env, jsize length, jclass elementClass, jobject initial) {
  if (!elementClass) throw NullPointerException();
  jobjectArray array = env->NewObjectArray(length, elementClass, initial);
  if (!array) throw NewObjectArrayException();
  return array;
}

void setObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index, jobject value) {
  if (!array) throw NullPointerException();
  // The VM reports both a bad index and a bad element type by a pending
  // exception, after which it may not be asked anything more; the length,
  // read first, tells the two apart.
  const jsize length = env->GetArrayLength(array);
  env->SetObjectArrayElement(array, index, value);
  if (!env->ExceptionCheck()) return;
  // With length 3, index 3 or -1 is a bad index; an exception pending at index 2 is put down to
  // the element type.
  if (index < 0 || index >= length) throw ArrayIndexOutOfBoundsException();
  throw ArrayStoreException();
}

jclass getObjectClass(JNIEnv* env, jobject object) {
  if (!object) throw NullPointerException();
  jclass cls = env->GetObjectClass(object);
  if (!cls) throw Exception();
  return cls;
}

const char* getStringUTFChars(JNIEnv* env, jstring string) {
  if (!string) throw NullPointerException();
  const char* chars = env->GetStringUTFChars(string, nullptr);
  if (!chars) throw GetStringUTFCharsException();
  return chars;
}

}  // namespace jpipe
