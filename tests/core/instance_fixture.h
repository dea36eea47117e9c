// Tests against real interpreter instances: a scratch folder of script
// files and plug-ins on the instance's path, captured output, and no array
// left alive afterwards.
#ifndef TESTS_CORE_INSTANCE_FIXTURE_H
#define TESTS_CORE_INSTANCE_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "native_array_fixture.h"
#include "qob/instance.h"

class InstanceTest : public NativeArrayTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The scratch folder in the system's backslash form, and as POSIX.
  const std::string& dir() const { return dir_; }
  const std::string& posixDir() const { return posixDir_; }
  // Writes a file below the scratch folder ('/' separators in the name).
  void write(const std::string& name, const std::string& content);
  // Puts the test plug-in on the path under the given function name.
  void addPlugin(const std::string& functionName);
  // A new instance with the scratch folder on its path; it becomes active.
  qobInstance* make();
  void detach(qobInstance* instance);

  std::string printed;
  std::string errors;

 private:
  std::string dir_;
  std::string posixDir_;
  std::vector<qobInstance*> made_;
};

// The first element of a double array.
double scalarOf(const ryArray* array);
// The text of a char array ("<not text>" otherwise).
std::string textOf(const ryArray* array);

#endif
