#include "zanqob/jni_calls.h"

namespace jpipe {

namespace {

template <class R>
R checked(JNIEnv* env, jobject result) {
  // The Java exception stays pending for the catcher to inspect.
  if (env->ExceptionCheck()) throw Exception();
  return static_cast<R>(result);
}

}  // namespace

template <class R>
R callMethodA(JNIEnv* env, jobject object, jmethodID method, const jvalue* args) {
  return checked<R>(env, env->CallObjectMethodA(object, method, args));
}

template <class R>
R callMethod(JNIEnv* env, jobject object, jmethodID method) {
  return callMethodA<R>(env, object, method, nullptr);
}

template <class R>
R callStaticMethodA(JNIEnv* env, jclass cls, jmethodID method, const jvalue* args) {
  return checked<R>(env, env->CallStaticObjectMethodA(cls, method, args));
}

template <class R>
R callStaticMethod(JNIEnv* env, jclass cls, jmethodID method) {
  return callStaticMethodA<R>(env, cls, method, nullptr);
}

template ZANQOB_API jobject callMethod<jobject>(JNIEnv*, jobject, jmethodID);
template ZANQOB_API jstring callMethod<jstring>(JNIEnv*, jobject, jmethodID);
template ZANQOB_API jobject callMethodA<jobject>(JNIEnv*, jobject, jmethodID, const jvalue*);
template ZANQOB_API jstring callMethodA<jstring>(JNIEnv*, jobject, jmethodID, const jvalue*);
template ZANQOB_API jobject callStaticMethod<jobject>(JNIEnv*, jclass, jmethodID);
template ZANQOB_API jobject callStaticMethodA<jobject>(JNIEnv*, jclass, jmethodID, const jvalue*);
template ZANQOB_API jclass callStaticMethodA<jclass>(JNIEnv*, jclass, jmethodID, const jvalue*);

jobject newGlobalRef(JNIEnv* env, jobject object) {
  jobject global = env->NewGlobalRef(object);
  if (global) return global;
  // No reference for an object that is gone is no failure.
  if (env->IsSameObject(object, nullptr)) return nullptr;
  throw NewGlobalRefError();
}

}  // namespace jpipe
