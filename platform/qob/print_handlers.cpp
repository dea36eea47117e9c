#include "qob/print_handlers.h"

#include <mutex>
#include <utility>

namespace qob {
namespace {

std::mutex handlersMutex;
default_print_handler_pair& handlers() {
  static default_print_handler_pair pair;
  return pair;
}

// Swaps a pair in under the lock; the old copies die outside it, so a
// handler's destroy may print without deadlocking.
void replace(default_print_handler_pair next) {
  {
    std::lock_guard<std::mutex> lock(handlersMutex);
    std::swap(handlers(), next);
  }
}

}  // namespace

void set_default_print_handlers(const print_function& first, const print_function& second) {
  replace({first, second});
}

default_print_handler_pair get_default_print_handlers() {
  std::lock_guard<std::mutex> lock(handlersMutex);
  return handlers();
}

void clear_default_print_handlers() { replace({}); }

}  // namespace qob
