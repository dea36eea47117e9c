#include "vek/vek_file_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ry/ry.h"

namespace {
std::string systemForm(std::string p) {
  std::replace(p.begin(), p.end(), '/', '\\');
  return p;
}
}  // namespace

TEST(VekFileReader, LoadsAPluginByItsSystemPathOnceAndCallsItsEntry) {
  VekFileReader reader;
  std::string path = systemForm(VEK_TEST_PLUGIN);
  ryGatewayFunction entry = reader.load(path.c_str());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(reader.load(path.c_str()), entry);
  ryArray* out = nullptr;
  const ryArray* in[2] = {nullptr, nullptr};
  entry(1, &out, 2, in);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(ryGetPr(out)[0], 2);
  ryDestroyArray(out);
}

TEST(VekFileReader, RefusesWhatIsNoPlugin) {
  VekFileReader reader;
  for (const std::string& path : {systemForm(VEK_TEST_NO_ENTRY), std::string("\\no\\such\\plugin.vek"),
                                  std::string("plain_name.vek"), std::string("")}) {
    EXPECT_THROW(reader.load(path.c_str()), vekLoadError) << path;
  }
  EXPECT_THROW(reader.load(nullptr), vekLoadError);
}
