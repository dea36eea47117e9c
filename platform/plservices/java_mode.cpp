#include "plservices/java_mode.h"

#include <atomic>

namespace {
std::atomic<bool> javaEnabled{false};
std::atomic<bool> javaUseJVM{false};
}  // namespace

extern "C" {
bool srIsJavaEnabled(void) { return javaEnabled.load(); }
bool srJavaUseJVM(void) { return javaUseJVM.load(); }
void srSetJavaEnabled(bool enabled) { javaEnabled = enabled; }
void srSetJavaUseJVM(bool use) { javaUseJVM = use; }
}
