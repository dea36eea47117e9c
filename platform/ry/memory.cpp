#include "ry/memory.h"

#include <cstdint>
#include <cstdlib>

#include "win/failure_countdown.h"
#include "ry/model.h"
#include "ry/testing.h"

namespace {

// No object can be larger than this; asking the system is pointless.
constexpr size_t kMaxBytes = static_cast<size_t>(PTRDIFF_MAX);

// Armed by the test hook.
winFailureCountdown failure;

}  // namespace

extern "C" {

void* ryCalloc(size_t count, size_t size) {
  size_t bytes = 0;
  if (!ry::checkedMul(count, size, &bytes) || bytes > kMaxBytes || failure.fails()) return nullptr;
  return bytes ? std::calloc(count, size) : std::calloc(1, 1);
}

void* ryRealloc(void* buffer, size_t size) {
  if (size == 0 || size > kMaxBytes || failure.fails()) return nullptr;
  return std::realloc(buffer, size);
}

void ryFree(void* buffer) { std::free(buffer); }

void ryFailNthAllocation(long n) { failure.arm(n); }

}
