#include "manifest_test_support.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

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

void expectFullManifestWords(const zan_component_data& r) {
  using Texts = std::vector<std::string>;
  EXPECT_STREQ(r.public_key, "-----BEGIN KEY-----\nab<cd>&ef\n-----END KEY-----");
  EXPECT_STREQ(r.component_name, "curvefit");
  EXPECT_EQ(r.extract_subdir, nullptr);
  EXPECT_STREQ(r.session_key, "  session key with blanks  ");
  EXPECT_EQ(texts(r.search_path_data, r.search_path_count),
            (Texts{"$COMPONENTROOT\\code", "$COMPONENTROOT\\toolbox\\stats"}));
  EXPECT_EQ(texts(r.class_path_data, r.class_path_count), (Texts{"$COMPONENTROOT\\java\\fit.jar"}));
  // The file with the same id comes first; only the directory resolves.
  EXPECT_EQ(texts(r.lib_path_data, r.lib_path_count), (Texts{"$COMPONENTROOT\\bin\\glnxa64"}));
  EXPECT_EQ(texts(r.app_options_data, r.app_options_count),
            (Texts{"-nojvm", " -logfile out.log "}));
  EXPECT_EQ(r.runtime_options_data, nullptr);
  EXPECT_EQ(r.runtime_options_count, 0u);
  EXPECT_EQ(texts(r.warning_state_data, r.warning_state_count),
            (Texts{"off:QOB:dividebyzero", "on:QOB:Extract"}));
}

}  // namespace manifest_test
