// JNI calls that throw a class of the family instead of returning a failure.
// Each leaves the VM's Java exception pending, for the catcher to inspect.
#ifndef JPIPE_JNI_CALLS_H
#define JPIPE_JNI_CALLS_H

#include <jni.h>

#include "jpipe/exception.h"

namespace jpipe {

// The method-call templates: one call, then Exception when a Java exception
// is pending; otherwise the call's result, which may be null.  The runtime
// provides the object instances, this library the void form of callMethodA.
template <class R>
JPIPE_API R callMethod(JNIEnv* env, jobject object, jmethodID method);
template <class R>
JPIPE_API R callMethodA(JNIEnv* env, jobject object, jmethodID method, const jvalue* args);
template <class R>
JPIPE_API R callStaticMethod(JNIEnv* env, jclass cls, jmethodID method);
template <class R>
JPIPE_API R callStaticMethodA(JNIEnv* env, jclass cls, jmethodID method, const jvalue* args);

template <>
JPIPE_API void callMethodA<void>(JNIEnv* env, jobject object, jmethodID method, const jvalue* args);

// FindClassException naming the class.
JPIPE_API jclass findClass(JNIEnv* env, const char* name);
// NoSuchMethodException naming the method and its signature.
JPIPE_API jmethodID getMethodID(JNIEnv* env, jclass cls, const char* name, const char* signature);
JPIPE_API jmethodID getStaticMethodID(JNIEnv* env, jclass cls, const char* name,
                                      const char* signature);
// NullPointerException for a null text, NewStringUTFException when the VM
// makes no string.
JPIPE_API jstring newStringUTF(JNIEnv* env, const char* text);
// Exception when construction fails (the constructor threw, the class is
// abstract, the VM ran out of memory).
JPIPE_API jobject newObject(JNIEnv* env, jclass cls, jmethodID constructor);
JPIPE_API jobject newObjectA(JNIEnv* env, jclass cls, jmethodID constructor, const jvalue* args);
// NewObjectArrayException when the VM makes no array.
JPIPE_API jobjectArray newObjectArray(JNIEnv* env, jsize length, jclass elementClass,
                                      jobject initial);
// ArrayIndexOutOfBoundsException or ArrayStoreException, as the VM reports.
JPIPE_API void setObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index, jobject value);
// NullPointerException for a null object; nothing is asked of the VM then.
JPIPE_API jclass getObjectClass(JNIEnv* env, jobject object);
// The string's modified UTF-8, to be given back with ReleaseStringUTFChars.
// NullPointerException for a null string, GetStringUTFCharsException when the
// VM gives no characters.
JPIPE_API const char* getStringUTFChars(JNIEnv* env, jstring string);

}  // namespace jpipe

#endif
