// Test hooks of the Windows file calls: make the next calls of one function
// fail with a chosen code without touching the file system, and count calls.
#ifndef ZAN_PLATFORM_WIN_FAULT_INJECTION_H
#define ZAN_PLATFORM_WIN_FAULT_INJECTION_H

#include "win/types.h"

extern "C" {
// The next `count` calls of the function named `call` (such as
// "RemoveDirectoryA") fail with `code`.
void winFailNextCalls(const char* call, DWORD code, int count);
// Calls of that function since the last reset, failed ones included.
long winCallCount(const char* call);
// Clears every armed failure and every count.
void winResetFaults(void);
}

// Counts one call of `call`; true (with the last error set) when an armed
// failure takes it.
bool winInjectedFailure(const char* call);

#endif
