// Shared set-up of the engine tests: a scratch folder, a script reader over
// the disk, and instances whose output is captured.
#ifndef TESTS_PLATFORM_QOB_ENGINE_FIXTURE_H
#define TESTS_PLATFORM_QOB_ENGINE_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qob/instance.h"

// Reads script files straight from the disk, as the runtime's reader would
// from an extracted component.
class DiskScriptReader : public QfileReader {
 public:
  char* read(uint64_t* length, ktMemoryContext* context, const char* path,
             ioErrorMessage* error) override;
  int reads = 0;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The scratch folder in the system's backslash form.
  std::string dir() const { return dirSystem_; }
  // Writes a file below the scratch folder (name with '/' separators).
  void write(const std::string& name, const std::string& content);
  // A new instance with the scratch folder (and extra folders) on its path.
  qobInstance* make(std::vector<std::string> extraPath = {});
  void detach(qobInstance* q);

  // Runs text, expecting success.
  void run(qobInstance* q, const std::string& text);
  // The display text of one expression.
  std::string value(qobInstance* q, const std::string& expression);

  std::string printed;
  std::string errors;
  std::string posixDir_;

 private:
  std::string dirSystem_;
  std::vector<qobInstance*> made_;
};

#endif
