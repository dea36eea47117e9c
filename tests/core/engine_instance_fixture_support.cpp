#include "core/engine_instance_fixture.h"

#include <filesystem>

void InstanceTest::TearDown() {
  detachAll();
  NativeArrayTest::TearDown();
}

void InstanceTest::addPlugin(const std::string& functionName) {
  std::filesystem::copy_file(CORE_TEST_PLUGIN, posixDir() + "/" + functionName + ".vek");
}

double scalarOf(const ryArray* array) {
  return ryIsDouble(array) && ryGetNumberOfElements(array) ? ryGetPr(array)[0] : -12345;
}

std::string textOf(const ryArray* array) {
  char* text = ryArrayToString(array);
  if (!text) return "<not text>";
  std::string out(text);
  ryFree(text);
  return out;
}
