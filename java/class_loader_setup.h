// The class-loader set-up behind the deployed configuration's loading of
// the Java interface class.
#ifndef ZAN_JAVA_CLASS_LOADER_SETUP_H
#define ZAN_JAVA_CLASS_LOADER_SETUP_H

#include <jni.h>

#include <string>

#include "zanqob/jni_refs.h"

namespace zan {

extern const char kClassPathPrefix[];    // "-Djava.class.path="
extern const char kLibraryPathPrefix[];  // "-Djava.library.path="

// Everything after the first occurrence of `prefix` in `option`; what
// precedes it is dropped.  JavaVMConfigException naming the prefix for a
// null option or one without it.
std::string optionValue(const char* option, const char* prefix);

// jvm_attach::loadOJI with the system class loader's parent as the parent
// of the loaders made.
jpipe::GlobalRef_<jclass> loadOJIUnderSystemLoaderParent(JNIEnv* env,
                                                         const jpipe::JNIEnvInjector& injector,
                                                         const std::string& classPath,
                                                         const std::string& libraryPath);

}  // namespace zan

#endif
