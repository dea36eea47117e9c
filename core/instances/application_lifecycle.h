// What the component-instance Parts of the library need of the life cycle.
#ifndef ZANQOB_CORE_INSTANCES_APPLICATION_LIFECYCLE_H
#define ZANQOB_CORE_INSTANCES_APPLICATION_LIFECYCLE_H

#include <cstdint>

// Initialises the application unless it is; false after the final
// termination or when initialising fails.
bool zanEnsureApplicationInitialized();

// Atomic; each returns the new count.
std::int32_t zanIncrementInstanceCount();
std::int32_t zanDecrementInstanceCount();

// The last code given to zanSetExitCode.
std::int32_t zanGetExitCode();

#endif
