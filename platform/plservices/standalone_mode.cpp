#include "plservices/standalone_mode.h"

#include <cstdlib>
#include <cstring>

extern "C" bool srIsStandaloneMode(void) {
  static const bool standalone = [] {
    const char* value = std::getenv("QOB_STANDALONE");
    return value && std::strcmp(value, "1") == 0;
  }();
  return standalone;
}
