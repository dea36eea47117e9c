// JNI method calls whose Java exceptions arrive as C++ exceptions, and
// global-reference creation that tells a failure from a null object.
#ifndef ZANQOB_JNI_CALLS_H
#define ZANQOB_JNI_CALLS_H

#include <jni.h>

#include "jpipe/jni_calls.h"
#include "zanqob/export.h"
#include "zanqob/jni_exceptions.h"

namespace jpipe {

// The instances are exported explicitly: their argument types are the JNI
// header's, which carry no visibility of their own.
//
// Each makes one call; when a Java exception is then pending it throws a
// default-made Exception and leaves the Java exception pending.  Otherwise
// it returns the call's result, which may be null.  The instances below are
// those the library exports.
extern template jobject callMethod<jobject>(JNIEnv*, jobject, jmethodID);
extern template jstring callMethod<jstring>(JNIEnv*, jobject, jmethodID);
extern template jobject callMethodA<jobject>(JNIEnv*, jobject, jmethodID, const jvalue*);
extern template jstring callMethodA<jstring>(JNIEnv*, jobject, jmethodID, const jvalue*);
extern template jobject callStaticMethod<jobject>(JNIEnv*, jclass, jmethodID);
extern template jobject callStaticMethodA<jobject>(JNIEnv*, jclass, jmethodID, const jvalue*);
extern template jclass callStaticMethodA<jclass>(JNIEnv*, jclass, jmethodID, const jvalue*);

// A new global reference to `object`.  Null when the object is null (or a
// weak reference whose object is gone); NewGlobalRefError when the VM makes
// no reference for a live object.
ZANQOB_API jobject newGlobalRef(JNIEnv* env, jobject object);

}  // namespace jpipe

#endif
