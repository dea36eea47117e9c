/*
 * Looks up JNI_GetCreatedJavaVMs in the given library at run time, so the test needs no link to a
 * VM library.
 */
#include "jqa/java_vm_config.h"

#include <dlfcn.h>

namespace jqa {

JavaVMConfig::JavaVMConfig() = default;
JavaVMConfig::~JavaVMConfig() = default;

bool javaAlreadyStarted(JavaVM** vm, void* libraryHandle) {
  if (!vm || !libraryHandle) return false;
  using GetCreated = jint (*)(JavaVM**, jsize, jsize*);
  auto getCreated = reinterpret_cast<GetCreated>(dlsym(libraryHandle, "JNI_GetCreatedJavaVMs"));
  if (!getCreated) return false;
  JavaVM* found = nullptr;
  jsize count = 0;
  // JNI_OK with a count of 0 means that no VM has been created.
  if (getCreated(&found, 1, &count) != JNI_OK || count < 1 || !found) return false;
  *vm = found;
  return true;
}

}  // namespace jqa
