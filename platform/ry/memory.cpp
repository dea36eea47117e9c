#include "ry/memory.h"

#include "ry/model.h"
#include "ry/testing.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

// No object can be larger than this; asking the system is pointless.
constexpr size_t kMaxBytes = static_cast<size_t>(PTRDIFF_MAX);

std::atomic<long> failCountdown{0};

// True when the armed countdown reaches this allocation.
bool injectedFailure() {
  long n = failCountdown.load();
  while (n > 0) {
    if (failCountdown.compare_exchange_weak(n, n - 1)) return n == 1;
  }
  return false;
}

}  // namespace

extern "C" {

void* ryCalloc(size_t count, size_t size) {
  size_t bytes = 0;
  if (!ry::checkedMul(count, size, &bytes) || bytes > kMaxBytes || injectedFailure()) return nullptr;
  return bytes ? std::calloc(count, size) : std::calloc(1, 1);
}

void* ryRealloc(void* buffer, size_t size) {
  if (size == 0 || size > kMaxBytes || injectedFailure()) return nullptr;
  return std::realloc(buffer, size);
}

void ryFree(void* buffer) { std::free(buffer); }

void ryFailNthAllocation(long n) { failCountdown.store(n < 0 ? 0 : n); }

}
