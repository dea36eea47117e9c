// Utility-library allocator.  Counts live blocks and can be told to fail a
// chosen allocation, so tests can prove that nothing leaks on any path.
#ifndef KIT_ALLOCATOR_H
#define KIT_ALLOCATOR_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

void* ktMalloc(size_t size);
void* ktCalloc(size_t count, size_t size);
void ktFree(void* block);
char* ktStrdup(const char* text);

// Blocks handed out and not yet freed.
long ktLiveBlockCount(void);
// Makes the nth allocation from now fail (1 = the next one); 0 disarms.
void ktFailNthAllocation(long n);

#ifdef __cplusplus
}
#endif

#endif
