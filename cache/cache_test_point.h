// Named points of a cache operation at which a test may stop the process,
// to show what a kill at that very moment leaves behind.  Nothing happens at
// them unless a test program set a hook.
#ifndef ZAN_CACHE_CACHE_TEST_POINT_H
#define ZAN_CACHE_CACHE_TEST_POINT_H

using zanCacheTestHook = void (*)(const char* point);

void zanSetCacheTestHook(zanCacheTestHook hook);
void zanCacheTestPoint(const char* point);

#endif
