// Helpers of the Java bridge tests: a host program that starts a VM, the
// canonical system-form path of a module, and whether a module is loaded.
#ifndef ZAN_TESTS_JAVA_JAVA_TEST_SUPPORT_H
#define ZAN_TESTS_JAVA_JAVA_TEST_SUPPORT_H

#include <string>

#include "support/program_run.h"

namespace javatest {

// Runs a program that starts a Java VM, with one argument, and waits for it.
zantest::ProgramRun runVMHost(const std::string& program, const std::string& argument);

// The canonical path of an existing file, in system form.
std::string canonicalSystemPath(const std::string& posixPath);

// True when a module of that path is loaded in this process.
bool isLoaded(const std::string& posixPath);

}  // namespace javatest

#endif
