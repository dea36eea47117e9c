// Hooks for tests: live counts and injected failures.
#ifndef RY_TESTING_H
#define RY_TESTING_H

#include "ry/types.h"

#ifdef __cplusplus
extern "C" {
#endif

// Array headers and data bodies not yet destroyed.
long ryLiveHeaderCount(void);
long ryLiveBodyCount(void);
// The next array header that any creation or copy makes fails (once), so
// that call gives null.
void ryFailNextCreation(void);
// The nth ryCalloc / ryRealloc from now fails (1 = the next one); 0 disarms.
void ryFailNthAllocation(long n);

#ifdef __cplusplus
}
#endif

#endif
