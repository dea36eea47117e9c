// Reads the process-wide small-object pool, to see records come and go.
#ifndef ZANQOB_TESTS_CORE_POOL_PROBE_H
#define ZANQOB_TESTS_CORE_POOL_PROBE_H

#include <cstddef>

#include "core/error_info.h"
#include "core/small_object_pool.h"
#include "zanqob/runtime_lock.h"

// Blocks of `size` bytes handed out by the allocator and not given back.
inline long blocksInUse(const FixedBlockAllocator& a) {
  long n = 0;
  for (const BlockChunk& c : a.chunks()) n += a.blocksPerChunk() - c.freeBlocks;
  return n;
}

inline long livePoolBlocks(std::size_t size) {
  plLock lock;
  for (const FixedBlockAllocator& a : SmallObjectPool::instance()->allocators())
    if (a.blockSize() == size) return blocksInUse(a);
  return 0;
}

// Error records alive in this process.
inline long liveRecords() { return livePoolBlocks(sizeof(ErrorInfo)); }

#endif
