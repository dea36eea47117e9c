// The COM task allocator: blocks that cross between a component and its
// host and are freed by whichever side receives them.
#ifndef ZAN_PLATFORM_WIN_TASK_MEMORY_H
#define ZAN_PLATFORM_WIN_TASK_MEMORY_H

#include <cstddef>

extern "C" {

// Null when memory is short.  A size of 0 still gives a block.
void* CoTaskMemAlloc(std::size_t size);
// Null is ignored.
void CoTaskMemFree(void* block);

// Blocks handed out and not yet freed, for tests.
long CoTaskMemLiveBlockCount(void);
// Test hook: the nth allocation from now on fails (1 = the next), once;
// 0 disarms.
void CoTaskMemFailAllocation(long n);
}

#endif
