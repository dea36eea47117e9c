// Tests against real interpreter instances: a scratch folder of script
// files and plug-ins on the instance's path, captured output, and no array
// left alive afterwards.
#ifndef ZAN_TESTS_CORE_ENGINE_INSTANCE_FIXTURE_H
#define ZAN_TESTS_CORE_ENGINE_INSTANCE_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "qob/instance.h"
#include "support/engine_scratch.h"
#include "support/native_array_fixture.h"

// A detached instance's data go with it, so that no array outlives the test.
class InstanceTest : public NativeArrayTest, protected zantest::EngineScratch {
 protected:
  InstanceTest() : EngineScratch(InstanceData::Cleared) {}
  void TearDown() override;

  // Puts the test plug-in on the path under the given function name.
  void addPlugin(const std::string& functionName);
};

// The first element of a double array.
double scalarOf(const ryArray* array);
// The text of a char array ("<not text>" otherwise).
std::string textOf(const ryArray* array);

#endif
