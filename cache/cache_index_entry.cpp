#include "cache/cache_index_entry.h"

#include <cctype>
#include <charconv>

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

namespace {

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char kNotADateTime[] = "not-a-date-time";

const pt::ptime& unixEpoch() {
  static const pt::ptime epoch(gr::date(1970, 1, 1));
  return epoch;
}

// Reads exactly `width` digits at text[pos].
bool readDigits(std::string_view text, std::size_t& pos, int width, int& out) {
  if (pos + static_cast<std::size_t>(width) > text.size()) return false;
  int value = 0;
  for (int i = 0; i < width; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += width;
  out = value;
  return true;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// The fields of "2024-Mar-05 14:03:09" at text[pos], leaving pos after them.
struct CacheTimeFields {
  int year, month, day, hours, minutes, seconds;
};

bool readDateAndClock(std::string_view text, std::size_t& pos, CacheTimeFields& f) {
  if (!readDigits(text, pos, 4, f.year) || !expect(text, pos, '-')) return false;
  if (pos + 3 > text.size()) return false;
  f.month = 0;
  for (int m = 0; m < 12 && f.month == 0; ++m)
    if (text.compare(pos, 3, kMonths[m]) == 0) f.month = m + 1;
  if (f.month == 0) return false;
  pos += 3;
  return expect(text, pos, '-') && readDigits(text, pos, 2, f.day) && expect(text, pos, ' ') &&
         readDigits(text, pos, 2, f.hours) && expect(text, pos, ':') &&
         readDigits(text, pos, 2, f.minutes) && expect(text, pos, ':') &&
         readDigits(text, pos, 2, f.seconds);
}

// Appends `value` as exactly `width` decimal digits.
void appendDigits(std::string& out, unsigned long value, int width) {
  char digits[8];
  for (int i = width - 1; i >= 0; --i, value /= 10) digits[i] = static_cast<char>('0' + value % 10);
  out.append(digits, static_cast<std::size_t>(width));
}

}  // namespace

std::int64_t zanCacheIndexEntry::lastUsedOrder() const {
  if (last_used.is_neg_infinity()) return INT64_MIN;
  if (last_used.is_special()) return INT64_MAX;
  return (last_used - unixEpoch()).total_microseconds();
}

// Written for every entry of every index rewrite, so built by hand rather
// than through a formatted print.
void zanAppendCacheTime(std::string& out, const pt::ptime& time) {
  if (time.is_special()) {
    out += kNotADateTime;
    return;
  }
  const gr::date::ymd_type day = time.date().year_month_day();
  const pt::time_duration clock = time.time_of_day();
  appendDigits(out, day.year, 4);
  out += '-';
  out += kMonths[day.month - 1];
  out += '-';
  appendDigits(out, day.day, 2);
  out += ' ';
  appendDigits(out, static_cast<unsigned long>(clock.hours()), 2);
  out += ':';
  appendDigits(out, static_cast<unsigned long>(clock.minutes()), 2);
  out += ':';
  appendDigits(out, static_cast<unsigned long>(clock.seconds()), 2);
  const long long micros = static_cast<long long>(clock.fractional_seconds());
  if (micros != 0) {
    out += '.';
    appendDigits(out, static_cast<unsigned long>(micros), 6);
  }
}

std::string zanFormatCacheTime(const pt::ptime& time) {
  std::string text;
  zanAppendCacheTime(text, time);
  return text;
}

pt::ptime zanParseCacheTime(std::string_view text) {
  std::size_t pos = 0;
  CacheTimeFields f;
  if (!readDateAndClock(text, pos, f)) return pt::ptime();
  long long micros = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    int places = 0;
    for (; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos) {
      if (places < 6) {
        micros = micros * 10 + (text[pos] - '0');
        ++places;
      }
    }
    if (places == 0) return pt::ptime();
    for (; places < 6; ++places) micros *= 10;
  }
  // What follows may only be a zone, which the index never writes.
  if (pos < text.size() && !std::isspace(static_cast<unsigned char>(text[pos])))
    return pt::ptime();
  if (f.hours > 23 || f.minutes > 59 || f.seconds > 59) return pt::ptime();
  try {
    return pt::ptime(gr::date(f.year, f.month, f.day),
                     pt::hours(f.hours) + pt::minutes(f.minutes) + pt::seconds(f.seconds) +
                         pt::microseconds(micros));
  } catch (const std::exception&) {
    return pt::ptime();  // no such day
  }
}

// "2024-Mar-05 04:03:09" with ".123456" (not all zero) or nothing after it.
bool zanCacheTimeIsCanonical(std::string_view text) {
  if (text == kNotADateTime) return true;
  std::size_t pos = 0;
  CacheTimeFields f;
  int micros = 0;
  if (!readDateAndClock(text, pos, f)) return false;
  if (pos < text.size() &&
      (!expect(text, pos, '.') || !readDigits(text, pos, 6, micros) || micros == 0))
    return false;
  // The calendar's range: a year outside it reads as not-a-date-time.
  if (pos != text.size() || f.year < 1400 || f.hours > 23 || f.minutes > 59 || f.seconds > 59 ||
      f.day < 1)
    return false;
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (f.year % 4 == 0 && f.year % 100 != 0) || f.year % 400 == 0;
  return f.day <= kDays[f.month - 1] + (f.month == 2 && leap ? 1 : 0);
}

void zanAppendCacheIndexEntry(std::string& out, const zanCacheIndexEntry& entry) {
  char number[24];
  const std::to_chars_result end = std::to_chars(number, number + sizeof number, entry.bytes_used);
  out += entry.name;
  out += '\n';
  out += entry.dir;
  out += '\n';
  out.append(number, end.ptr);
  out += '\n';
  zanAppendCacheTime(out, entry.last_used);
  out += '\n';
}
