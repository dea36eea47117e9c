#include "zanqob/jvm_location.h"

#include <vector>

#include "fsvc/module_path.h"

namespace jvm_attach {

std::string getJVMLocation() {
  // A module that has only one of the two is not a VM library the host can run.
  static const char* const kExports[] = {"JNI_GetCreatedJavaVMs", "JNI_CreateJavaVM"};
  std::vector<char> buffer(fsModulePathCapacity);
  const char* found = fsGetLoadedModuleFullPath(buffer.data(), "jvm", kExports, 2);
  return found ? std::string(found) : std::string();
}

}  // namespace jvm_attach
