// Helpers of the Java bridge tests: a program run to its end, the canonical
// system-form path of a module, and whether a module is loaded.
#ifndef ZAN_TESTS_JAVA_JAVA_TEST_SUPPORT_H
#define ZAN_TESTS_JAVA_JAVA_TEST_SUPPORT_H

#include <string>

namespace javatest {

// Runs a program with arguments and waits for it: its exit code, or -1 when
// it did not start or did not exit normally.
int runProgram(const std::string& program, const std::string& argument);

// The canonical path of an existing file, in system form.
std::string canonicalSystemPath(const std::string& posixPath);

// True when a module of that path is loaded in this process.
bool isLoaded(const std::string& posixPath);

}  // namespace javatest

#endif
