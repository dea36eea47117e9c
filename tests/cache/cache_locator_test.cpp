// The cache road as the initialisers take it: the process's cache, found
// through the environment, behind a locator bound to a record.
#include "cache/cache_locator.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "cache/cache_location.h"
#include "cache/cache_process_support.h"
#include "cache/cache_test_support.h"
#include "support/scoped_env.h"
#include "cache/component_cache.h"
#include "cache/component_cache.h"

namespace {

namespace fs = std::filesystem;

using zantest::ScopedEnv;

class CacheLocator : public ::testing::Test {
 protected:
  // The cache pointer belongs to the whole process, so one built by an earlier test would keep
  // that test's root and size limit. Dropping it here makes the next lookup read the variables the
  // test sets.
  CacheLocator() { zanProcessComponentCache.reset(); }
  // This body runs before the members are destroyed, so the process's cache is let go while
  // scratch_ still exists.
  ~CacheLocator() override { zanProcessComponentCache.reset(); }

  // The record keeps the pointer and copies no text, so the buffer must outlive it. Tests pass
  // &key_[0] because the field wants a mutable char*; nullptr makes a record without a key.
  zan_component_data record(char* uuid) {
    zan_component_data data{};
    data.component_uuid = uuid;
    return data;
  }
  std::string counter() const { return scratch_ / "count"; }

  zantest::TempDir scratch_;
  std::string key_ = cachetest::componentKey("locate");
};

TEST_F(CacheLocator, FindsTheComponentInTheProcessCacheUnderTheRootNamedInTheEnvironment) {
  ScopedEnv root("QOB_CACHE_ROOT", scratch_.path().c_str());
  ScopedEnv size("QOB_CACHE_SIZE", "12345");
  zan_component_data data = record(&key_[0]);
  auto locator = makeCacheLocator(cachetest::countingExtractor(key_, counter()), &data);
  auto component = locator();
  // The folder name is the key's first six characters and a number: "locate_000..." gives
  // "locate0".
  EXPECT_EQ(cachetest::posix(component->getComponentDir().c_str()),
            scratch_ / "qobCache7.13/locate0");
  EXPECT_EQ(getComponentCache()->sizeLimit(), 12345u);
  EXPECT_EQ(getComponentCache().get(), getComponentCache().get());
  EXPECT_EQ(locator().get(), component.get());  // still in use: the same one
  EXPECT_EQ(cachetest::readLines(counter()).size(), 1u);
}

TEST_F(CacheLocator, FailuresReachTheCallerAsCacheExtractionErrors) {
  ScopedEnv root("QOB_CACHE_ROOT", scratch_.path().c_str());
  zan_component_data keyless = record(nullptr);
  zan_component_data data = record(&key_[0]);
  for (zan_component_data* r : {&keyless, &data}) {
    ::testing::internal::CaptureStdout();
    // The keyless record fails for want of a key and the other through its extractor, yet both
    // must end in the same exception and the same printed line.
    EXPECT_THROW(makeCacheLocator(zanMakeAlwaysFailExtractor(), r)(), zanCacheExtractionError);
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Could not access the QOB component cache.\n");
  }
  EXPECT_FALSE(zantest::exists(scratch_ / "qobCache7.13/locate0"));
}

TEST_F(CacheLocator, ARefusedDefaultRootGivesNoCacheAndWritesNothingThere) {
  ScopedEnv temp("TMPDIR", scratch_.path().c_str());
  ScopedEnv root("QOB_CACHE_ROOT", nullptr);
  fs::create_directories(scratch_ / "planted");
  // The directory symlink below can be made only where nothing exists yet, so this call has to
  // name the default root without creating it.
  const std::string user = cachetest::posix(getComponentCacheRoot().c_str());
  fs::create_directory_symlink(scratch_ / "planted", user);
  zan_component_data data = record(&key_[0]);
  EXPECT_THROW(makeCacheLocator(cachetest::countingExtractor(key_, counter()), &data)(),
               zanCacheExtractionError);
  // An empty target shows that the link was not followed for writing, not even for an index or a
  // lock file.
  EXPECT_TRUE(fs::is_empty(scratch_ / "planted"));
}

}  // namespace
