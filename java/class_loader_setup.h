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

// The system class loader's parent is the parent of the loaders made:
// jvm_attach::loadOJI with the values of the two options.
jpipe::GlobalRef_<jclass> loadOJIFromJVMOptions(JNIEnv* env, const jpipe::JNIEnvInjector& injector,
                                                const std::string& classPathOption,
                                                const std::string& libraryPathOption);

}  // namespace zan

#endif
