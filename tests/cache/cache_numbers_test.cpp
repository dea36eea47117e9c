// Sizes read from the environment, ".max_size", ".bytes_used" and the index.
#include "cache/cache_numbers.h"

#include <gtest/gtest.h>

namespace {

struct SizeCase {
  const char* text;
  bool readable;
  // Compared only when readable is true; the zeros in the refused cases are placeholders.
  std::uint64_t value;
};

class CacheSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(CacheSize, ReadsLikeStreamExtractionButRefusesSignsAndOverflow) {
  const SizeCase& c = GetParam();
  // No case has 77 as its result, so finding it afterwards proves that a refused text leaves the
  // output as it was.
  std::uint64_t value = 77;
  EXPECT_EQ(zanParseCacheSize(c.text, value), c.readable) << '"' << c.text << '"';
  EXPECT_EQ(value, c.readable ? c.value : 77u) << '"' << c.text << '"';
}

// The two long neighbours sit on either side of the limit: UINT64_MAX is read, one more is
// refused. A minus sign is refused even before a zero.
INSTANTIATE_TEST_SUITE_P(
    Texts, CacheSize,
    ::testing::Values(SizeCase{"1000", true, 1000}, SizeCase{"  500\r\n", true, 500},
                      SizeCase{"12abc", true, 12}, SizeCase{"+7", true, 7},
                      SizeCase{"0", true, 0},
                      SizeCase{"18446744073709551615", true, UINT64_MAX},
                      SizeCase{"18446744073709551616", false, 0},
                      SizeCase{"99999999999999999999999", false, 0},
                      SizeCase{"-5", false, 0}, SizeCase{" -0", false, 0},
                      SizeCase{"abc", false, 0}, SizeCase{"", false, 0},
                      SizeCase{"+", false, 0}));

// Plain unsigned arithmetic would give 3 for the first sum and UINT64_MAX - 1 for 3 - 5.
TEST(CacheTotals, SaturateInsteadOfWrapping) {
  EXPECT_EQ(zanSaturatingAdd(UINT64_MAX - 1, 5), UINT64_MAX);
  EXPECT_EQ(zanSaturatingAdd(2, 3), 5u);
  EXPECT_EQ(zanSaturatingSubtract(3, 5), 0u);
  EXPECT_EQ(zanSaturatingSubtract(5, 3), 2u);
}

}  // namespace
