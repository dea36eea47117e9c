// A component UUID that cannot name one folder is refused alike by the
// cache road and the directory road, each saying which text is wrong and
// why, and neither touches the disk.
#include <gtest/gtest.h>

#include <string>

#include "archive/named_directory_extraction.h"
#include "archive/path_piece.h"
#include "cache/cache_locator.h"
#include "cache/component_cache.h"
#include "support/error_collector.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "zanqob/extraction_errors.h"

namespace {

struct BadKey {
  std::string key;
  const char* shown;
  const char* problem;
};

const BadKey kBadKeys[] = {
    {" calc_0123", " calc_0123", "it begins or ends with a blank"},
    {"calc_0123\t", "calc_0123\\x09", "it holds a control character"},
    {"calc_0123 ", "calc_0123 ", "it begins or ends with a blank"},
    {"", "", "it is empty"},
    {"..", "..", "it is a dot name"},
    {"a\\b", "a\\b", "it holds a path separator"},
    {"../up", "../up", "it holds a path separator"},
    {"C:", "C:", "it holds a colon"},
};

class ComponentKeys : public ::testing::Test {
 protected:
  ComponentKeys() { zanProcessComponentCache.reset(); }
  ~ComponentKeys() override { zanProcessComponentCache.reset(); }

  zanExtractor counting() {
    return [this](const char*) -> std::uint64_t {
      ++calls;
      return 0;
    };
  }

  zantest::TempDir dir;
  zantest::ScopedEnv root{"QOB_CACHE_ROOT", dir / "cache"};
  zantest::ScopedEnv config{"XDG_CONFIG_HOME", dir / "config"};
  zantest::ScopedEnv noInhibit{"QOB_INHIBIT_PKA_LOCK", std::nullopt};
  int calls = 0;
};

}  // namespace

TEST_F(ComponentKeys, BothRoadsRefuseTheSameKeysSayingWhy) {
  for (const BadKey& bad : kBadKeys) {
    SCOPED_TRACE("'" + bad.key + "'");
    const std::string line = std::string("The component UUID '") + bad.shown +
                             "' cannot name a folder: " + bad.problem + ".\n";
    {
      zantest::ErrorCollector messages;
      EXPECT_THROW(locateComponentInDirectory(counting(), fsPathString(dir.sys("app/calc_qob")),
                                              bad.key.c_str(), "calc"),
                   zanDirectoryExtractionError);
      EXPECT_TRUE(messages.holds(line)) << messages.text;
    }
    {
      zantest::ErrorCollector messages;
      zan_component_data record{};
      record.component_uuid = const_cast<char*>(bad.key.c_str());
      EXPECT_THROW(makeCacheLocator(counting(), &record)(), zanCacheExtractionError);
      EXPECT_EQ(messages.text, line + "Could not access the QOB component cache.\n");
    }
  }
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(zantest::entryNames(dir.path()), std::vector<std::string>{});
}

TEST(ComponentKeyProblem, BlanksInsideAKeyAreFineAndANullKeyIsEmpty) {
  EXPECT_EQ(zanComponentKeyProblem("my calc_0123"), "");
  zantest::ErrorCollector messages;
  EXPECT_FALSE(zanCheckComponentKey("component name", nullptr));
  EXPECT_EQ(messages.text, "The component name '' cannot name a folder: it is empty.\n");
}
