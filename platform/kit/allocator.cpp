#include "kit/allocator.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "win/failure_countdown.h"

namespace {

std::atomic<long> liveBlocks{0};
// Armed by the test hook.
winFailureCountdown failure;

void* counted(void* p) {
  if (p) ++liveBlocks;
  return p;
}

}  // namespace

extern "C" {

void* ktMalloc(size_t size) {
  if (failure.fails()) return nullptr;
  return counted(std::malloc(size ? size : 1));
}

void* ktCalloc(size_t count, size_t size) {
  if (failure.fails()) return nullptr;
  if (count == 0 || size == 0) return counted(std::calloc(1, 1));
  return counted(std::calloc(count, size));
}

void ktFree(void* block) {
  if (!block) return;
  --liveBlocks;
  std::free(block);
}

char* ktStrdup(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(ktMalloc(n));
  if (copy) std::memcpy(copy, text, n);
  return copy;
}

long ktLiveBlockCount(void) { return liveBlocks.load(); }

void ktFailNthAllocation(long n) { failure.arm(n); }

}
