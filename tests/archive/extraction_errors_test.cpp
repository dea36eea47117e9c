#include "zanqob/extraction_errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

template <class E>
std::string thrownText() {
  try {
    E original;
    E copy(original);
    throw copy;
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace

TEST(ExtractionErrors, EachClassHasItsFixedText) {
  EXPECT_EQ(thrownText<zanExtractorError>(), "An error occurred while trying to extract a component.");
  EXPECT_EQ(thrownText<zanPkaFileExtractorError>(),
            "An error occurred while trying to extract a component from a file.");
  EXPECT_EQ(thrownText<zanPkaStreamExtractorError>(),
            "An error occurred while trying to extract a component from a stream.");
  EXPECT_EQ(thrownText<zanExtractionError>(), "An error occurred while trying to extract a component.");
  EXPECT_EQ(thrownText<zanCacheExtractionError>(),
            "An error occurred while trying to extract a component to the cache.");
  EXPECT_EQ(thrownText<zanDirectoryExtractionError>(),
            "An error occurred while trying to extract a component to a directory.");
}

TEST(ExtractionErrors, TheTwoFamiliesAreUnrelated) {
  auto caughtAsExtractor = [](const std::function<void()>& raise) {
    try {
      raise();
    } catch (const zanExtractorError&) {
      return true;
    } catch (const std::exception&) {
    }
    return false;
  };
  EXPECT_TRUE(caughtAsExtractor([] { throw zanPkaFileExtractorError(); }));
  EXPECT_TRUE(caughtAsExtractor([] { throw zanPkaStreamExtractorError(); }));
  EXPECT_FALSE(caughtAsExtractor([] { throw zanExtractionError(); }));
  EXPECT_FALSE(caughtAsExtractor([] { throw zanDirectoryExtractionError(); }));
  try {
    throw zanCacheExtractionError();
  } catch (const zanExtractionError& e) {
    EXPECT_STREQ(e.what(), "An error occurred while trying to extract a component to the cache.");
  }
}
