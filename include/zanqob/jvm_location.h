// Where the host's Java VM library lives.
//
// The library never starts a Java VM: a component can use Java only through
// the VM that its host process already runs.
#ifndef ZANQOB_JVM_LOCATION_H
#define ZANQOB_JVM_LOCATION_H

#include <string>

#include "zanqob/export.h"

namespace jvm_attach {

// The full path (system form) of the loaded module "jvm" that itself exports
// both JNI_GetCreatedJavaVMs and JNI_CreateJavaVM; empty when the process has
// no such module.  Loads nothing.
ZANQOB_API std::string getJVMLocation();

}  // namespace jvm_attach

#endif
