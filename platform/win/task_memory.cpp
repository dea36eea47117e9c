#include "win/task_memory.h"

#include <atomic>
#include <cstdlib>

#include "win/fault_injection.h"

namespace {
std::atomic<long> liveBlocks{0};
}

extern "C" void* CoTaskMemAlloc(std::size_t size) {
  if (winInjectedFailure("CoTaskMemAlloc")) return nullptr;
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
