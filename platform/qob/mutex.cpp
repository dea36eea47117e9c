#include "qob/mutex.h"

#include <mutex>

namespace {
// Never destroyed: hosts may take the lock from static destructors.
std::recursive_mutex& processMutex() {
  static auto* m = new std::recursive_mutex;
  return *m;
}
}  // namespace

extern "C" {
void qob_acquire_mutex(void) { processMutex().lock(); }
void qob_release_mutex(void) { processMutex().unlock(); }
}
