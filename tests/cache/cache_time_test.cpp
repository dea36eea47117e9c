// The index file's time text.
#include "cache/cache_index_entry.h"

#include <gtest/gtest.h>

namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

// The fraction has six digits or is missing altogether: 42 microseconds become ".000042", a whole
// second ends after "09". A default ptime is unset and has a text of its own.
TEST(CacheTime, WritesMicrosecondsOnlyWhenThereAreAny) {
  const pt::ptime whole(gr::date(2024, 3, 5), pt::hours(4) + pt::minutes(3) + pt::seconds(9));
  EXPECT_EQ(zanFormatCacheTime(whole), "2024-Mar-05 04:03:09");
  EXPECT_EQ(zanFormatCacheTime(whole + pt::microseconds(42)), "2024-Mar-05 04:03:09.000042");
  EXPECT_EQ(zanFormatCacheTime(pt::ptime()), "not-a-date-time");
}

TEST(CacheTime, WritesEveryCalendarDayAsTheDateLibraryCountsIt) {
  struct Case {
    int year, month, day;
    const char* text;
  };
  // The first and last cases are the ends of the date library's range. 1600 and 2000 are leap
  // years and 1900 is not, so the century rule is covered, and 1969 lies before the Unix epoch.
  // Each case is checked in both directions.
  const Case cases[] = {
      {1400, 1, 1, "1400-Jan-01 00:00:00"},  {1600, 2, 29, "1600-Feb-29 00:00:00"},
      {1900, 3, 1, "1900-Mar-01 00:00:00"},  {1969, 12, 31, "1969-Dec-31 00:00:00"},
      {2000, 2, 29, "2000-Feb-29 00:00:00"}, {9999, 12, 31, "9999-Dec-31 00:00:00"}};
  for (const Case& c : cases) {
    const pt::ptime t(gr::date(c.year, c.month, c.day));
    EXPECT_EQ(zanFormatCacheTime(t), c.text);
    EXPECT_EQ(zanParseCacheTime(c.text), t);
  }
}

TEST(CacheTime, ReadsBackWhatItWrites) {
  const pt::ptime t(gr::date(1999, 12, 31), pt::hours(23) + pt::minutes(59) +
                                                pt::seconds(59) + pt::microseconds(999999));
  EXPECT_EQ(zanParseCacheTime(zanFormatCacheTime(t)), t);
  EXPECT_EQ(zanParseCacheTime("2024-Mar-05 04:03:09"),
            pt::ptime(gr::date(2024, 3, 5), pt::time_duration(4, 3, 9)));
  // The digits after the point are a fraction, not a count of microseconds: ".5" is 500
  // milliseconds. A zone word after a blank is passed over, while the "x" directly after the
  // seconds in the next test spoils the text.
  EXPECT_EQ(zanParseCacheTime("2024-Mar-05 04:03:09.5 UTC"),
            pt::ptime(gr::date(2024, 3, 5), pt::time_duration(4, 3, 9) + pt::milliseconds(500)));
}

TEST(CacheTime, AnythingElseIsAnUnsetTime) {
  for (const char* text : {"not-a-date-time", "", "2024-Foo-05 04:03:09", "2024-Feb-30 04:03:09",
                           "2024-Mar-05 25:03:09", "2024-Mar-05", "2024-Mar-05 04:03:09x"})
    EXPECT_TRUE(zanParseCacheTime(text).is_not_a_date_time()) << text;
}

// The direct check must agree with the slow way of reading and writing again. "04:03:09.5" reads
// well but is written as ".500000", so it is not canonical; ".100000" is; ".000000" is not, as a
// zero fraction is dropped. "2023-Feb-29" reads as unset and so does not come back either.
TEST(CacheTime, ATextIsCanonicalExactlyWhenWritingWhatItReadsAsGivesItBack) {
  const char* const texts[] = {
      "not-a-date-time", "Not-a-date-time", "", "2024-Mar-05 04:03:09",
      "2024-Mar-05 04:03:09.000042", "2024-Mar-05 04:03:09.100000", "2024-Mar-05 04:03:09.000000",
      "2024-Mar-05 04:03:09.5", "2024-Mar-05 04:03:09.0000421", "2024-Mar-05 04:03:09 UTC",
      "2024-Mar-05 04:03:09 ", "2024-mar-05 04:03:09", "2024-Mar-5 04:03:09",
      "2024-Feb-29 00:00:00", "2023-Feb-29 00:00:00", "1900-Feb-29 00:00:00",
      "2000-Feb-29 00:00:00", "2024-Apr-31 00:00:00", "2024-Dec-31 23:59:59.999999",
      "2024-Jan-00 00:00:00", "2024-Mar-05 24:00:00", "2024-Mar-05 04:60:09",
      "2024-Mar-05 04:03:60", "1400-Jan-01 00:00:00", "1399-Dec-31 23:59:59",
      "9999-Dec-31 23:59:59", "0000-Jan-01 00:00:00", "2024-Mar-05T04:03:09",
      "2024-Mar-05 04:03:09\r"};
  for (const char* text : texts) {
    EXPECT_EQ(zanCacheTimeIsCanonical(text), zanFormatCacheTime(zanParseCacheTime(text)) == text)
        << text;
  }
}

TEST(CacheTime, NowIsUtcToTheMicrosecond) {
  const pt::ptime before = pt::microsec_clock::universal_time();
  const pt::ptime now = zanCacheNow();
  const pt::ptime after = pt::microsec_clock::universal_time();
  // Both bounds allow equality, because successive readings may fall within the same microsecond.
  // A local time would miss the bracket wherever the zone differs from UTC.
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

}  // namespace
