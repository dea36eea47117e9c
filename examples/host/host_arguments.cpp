#include "host_arguments.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "ry/create.h"
#include "ry/strings.h"

namespace {

int parseOutputCount(const std::string& text) {
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno != 0 || n < 0 || n > 64) {
    throw std::invalid_argument("--outputs takes a count from 0 to 64, not '" + text + "'");
  }
  return static_cast<int>(n);
}

}  // namespace

HostArguments parseHostArguments(int argc, char** argv) {
  HostArguments parsed;
  std::vector<std::string> operands;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (operands.size() < 2 && arg == "--outputs") {
      if (i + 1 >= argc) throw std::invalid_argument("--outputs needs a count");
      parsed.outputs = parseOutputCount(argv[++i]);
    } else {
      operands.push_back(arg);
    }
  }
  if (operands.size() < 2) throw std::invalid_argument("an archive and a function name are needed");
  parsed.archive = operands[0];
  parsed.function = operands[1];
  parsed.inputs.assign(operands.begin() + 2, operands.end());
  return parsed;
}

ryArray* makeInputArray(const std::string& text) {
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  if (!text.empty() && *end == '\0' && errno == 0) return ryCreateDoubleScalar(value);
  return ryCreateString(text.c_str());
}
