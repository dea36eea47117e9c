// Hooks for tests of the family's identity across libraries.
#ifndef JPIPE_TEST_HOOKS_H
#define JPIPE_TEST_HOOKS_H

#include <string>

#include "jpipe/exception.h"

namespace jpipe {

// Throws, from inside this library, a new object of the family class named
// `className` (without its namespace); std::invalid_argument for any other
// name.
[[noreturn]] JPIPE_API void raiseForTest(const std::string& className);

}  // namespace jpipe

#endif
