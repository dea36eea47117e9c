#include "zanqob/jvm_location.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "java_test_support.h"
#include "support/child_process.h"

namespace {

TEST(JvmLocation, EmptyInAProcessWithoutAVMLibrary) {
  EXPECT_EQ(jvm_attach::getJVMLocation(), "");
}

// Only a module named "jvm" that itself exports both entry points is taken.
TEST(JvmLocation, TakesOnlyAModuleNamedJvmWithBothExports) {
  struct Case {
    const char* name;
    const char* module;
    bool taken;
  };
  const Case cases[] = {
      {"JNI_CreateJavaVM only", JAVA_TEST_FAKE_CREATE_ONLY, false},
      {"JNI_GetCreatedJavaVMs only", JAVA_TEST_FAKE_GET_CREATED_ONLY, false},
      {"both, under another name", JAVA_TEST_FAKE_OTHER_NAME, false},
      {"both", JAVA_TEST_FAKE_IDLE, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string module = c.module;
    auto child = zantest::runInChild([&]() -> std::string {
      if (!dlopen(module.c_str(), RTLD_NOW)) return std::string("cannot load: ") + dlerror();
      const std::string expected = c.taken ? javatest::canonicalSystemPath(module) : "";
      const std::string location = jvm_attach::getJVMLocation();
      if (location != expected) return "location '" + location + "', expected '" + expected + "'";
      return "";
    });
    EXPECT_TRUE(child.exitedNormally);
    EXPECT_EQ(child.report, "");
  }
}

}  // namespace
