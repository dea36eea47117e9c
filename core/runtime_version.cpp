#include "core/runtime_version.h"

#include <sstream>

std::string zanComposeRuntimeVersion() {
  std::ostringstream text;
  text << "7" << "." << "13";
  return text.str();
}
