#include "win/task_memory.h"

#include <atomic>
#include <cstdlib>

#include "win/failure_countdown.h"

namespace {
std::atomic<long> liveBlocks{0};
winFailureCountdown failure;
}  // namespace

extern "C" void* CoTaskMemAlloc(std::size_t size) {
  if (failure.fails()) return nullptr;
  void* block = std::malloc(size ? size : 1);
  if (block) ++liveBlocks;
  return block;
}

extern "C" void CoTaskMemFree(void* block) {
  if (!block) return;
  --liveBlocks;
  std::free(block);
}

extern "C" long CoTaskMemLiveBlockCount(void) { return liveBlocks.load(); }

extern "C" void CoTaskMemFailAllocation(long n) { failure.arm(n); }
