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
// A new 0 x 0 array without data whose class field stores `tag` and whose
// second id is `secondId`: for tags above 16 the class query answers
// `secondId` as it is, whatever its value.
ryArray* ryCreateTaggedTestArray(int32_t tag, int32_t secondId);

#ifdef __cplusplus
}
#endif

#endif
