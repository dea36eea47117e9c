#include "manifest_test_support.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "manifest/manifest_loader.h"

namespace manifest_test {

std::string fixturePath(const std::string& name) {
  return std::string(ZAN_TEST_SOURCE_DIR) + "/tests/manifest/fixtures/" + name;
}

std::string fixture(const std::string& name) {
  std::ifstream in(fixturePath(name), std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string replaced(const std::string& text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) {
    throw std::logic_error("not exactly one occurrence of: " + from);
  }
  return text.substr(0, at) + to + text.substr(at + from.size());
}

Record loadText(const std::string& text, const std::string& uuid) {
  return Record(zan::loadManifestToComponentData(uuid, text.c_str()));
}

std::vector<std::string> texts(char** data, std::size_t count) {
  std::vector<std::string> out;
  for (std::size_t i = 0; data && i < count; ++i) out.emplace_back(data[i]);
  return out;
}

}  // namespace manifest_test
