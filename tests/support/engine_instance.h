// A runtime instance for the tests, detached at the end of the scope.
#ifndef ZAN_TESTS_SUPPORT_ENGINE_INSTANCE_H
#define ZAN_TESTS_SUPPORT_ENGINE_INSTANCE_H

#include <memory>
#include <string>
#include <vector>

#include "qob/instance.h"

namespace zantest {

struct InstanceDetacher {
  void operator()(qobInstance* q) const { qobInstance::Detach(q); }
};
using InstancePtr = std::unique_ptr<qobInstance, InstanceDetacher>;

// The new instance is the active one; its output is appended to printed.
inline InstancePtr makeInstance(QfileReader* scriptReader, std::string* printed,
                                std::vector<std::string> path = {}) {
  qobOptions options;
  if (printed) options.set_print_handler([printed](const char* text) {
    printed->append(text);
    return 0;
  });
  std::vector<char*> dirs;
  for (std::string& dir : path) dirs.push_back(dir.data());
  dirs.push_back(nullptr);
  options.search_path = dirs.data();
  return InstancePtr(new qobInstance(options, scriptReader, new VekFileReader));
}

}  // namespace zantest

#endif
