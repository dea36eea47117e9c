// Shared set-up of the engine tests: a scratch folder, a script reader over
// the disk, and instances whose output is captured.
#ifndef TESTS_PLATFORM_QOB_ENGINE_FIXTURE_H
#define TESTS_PLATFORM_QOB_ENGINE_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "qob/instance.h"
#include "support/engine_scratch.h"

// A detached instance keeps its data until they are cleared.
class EngineTest : public ::testing::Test, protected zantest::EngineScratch {
 protected:
  void TearDown() override { detachAll(); }

  // Runs text, expecting success.
  void run(qobInstance* q, const std::string& text);
  // The display text of one expression.
  std::string value(qobInstance* q, const std::string& expression);
};

#endif
