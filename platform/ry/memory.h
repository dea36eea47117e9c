// The allocator of array data.  Buffers handed to arrays come from here.
#ifndef RY_MEMORY_H
#define RY_MEMORY_H

#include "ry/types.h"

#ifdef __cplusplus
extern "C" {
#endif

// Zero-filled; null when count x size overflows or memory is short.
void* ryCalloc(size_t count, size_t size);
// Null on failure, the old buffer unchanged.  A size of 0 never frees: it
// gives null and leaves the buffer as it was.  A null buffer allocates.
void* ryRealloc(void* buffer, size_t size);
void ryFree(void* buffer);

#ifdef __cplusplus
}
#endif

#endif
