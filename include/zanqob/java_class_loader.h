// The environment's Java interface class, loaded into the host's VM through
// a class loader that the environment's own Java code builds, and the text
// of a pending Java exception.
#ifndef ZANQOB_JAVA_CLASS_LOADER_H
#define ZANQOB_JAVA_CLASS_LOADER_H

#include <jni.h>

#include <string>

#include "zanqob/export.h"
#include "zanqob/jni_refs.h"

namespace jvm_attach {

// In the VM of `env` (the calling thread's): builds a URL class loader over
// the environment's util.jar and jqa.jar (below root/java/jar, the root
// being the environment's), asks its com.pellinar.jqa.ClassLoaderManager for
// a standalone loader of `classPath` and `libraryPath` under `parent`, loads
// com.pellinar.jqa.OpaqueJavaInterface through it and makes that loader the
// thread's context class loader.  The result holds a copy of `injector` and
// a global reference to the class.  A failing step throws its class of the
// JNI failure family, with the Java exception, if any, left pending; every
// local reference made is deleted on every path.
ZANQOB_API jpipe::GlobalRef_<jclass> loadOJI(JNIEnv* env, const jpipe::JNIEnvInjector& injector,
                                             const std::string& classPath,
                                             const std::string& libraryPath, jobject parent);

// The stack trace of the pending Java exception, as its printStackTrace
// writes it; the exception is no longer pending afterwards.  Empty when no
// exception is pending.
ZANQOB_API std::string exceptionToString(JNIEnv* env);

}  // namespace jvm_attach

#endif
