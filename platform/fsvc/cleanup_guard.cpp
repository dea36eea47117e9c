#include "fsvc/cleanup_guard.h"

fsCleanupFunctionGuard::~fsCleanupFunctionGuard() {
  if (!cleanup_) return;
  try {
    cleanup_();
  } catch (...) {
  }
}
