#include "jpipe/jnienv_injector.h"

jpipe::JNIEnvInjector::detach_guard::detach_guard(const DetachCall& detach) : detach_(detach) {}

jpipe::JNIEnvInjector::detach_guard::~detach_guard() {
  // A guard ends during unwinding too, so nothing may leave it.
  try {
    if (detach_) detach_();
  } catch (...) {
  }
}
