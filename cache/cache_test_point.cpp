#include "cache/cache_test_point.h"

#include <atomic>

namespace {

std::atomic<zanCacheTestHook> hook{nullptr};

}  // namespace

void zanSetCacheTestHook(zanCacheTestHook h) { hook.store(h); }

void zanCacheTestPoint(const char* point) {
  if (const zanCacheTestHook h = hook.load()) h(point);
}
