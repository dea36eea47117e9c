#include "cache/cache_index_entry.h"

#include <cctype>
#include <charconv>
#include <ostream>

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
  int year, day, hours, minutes, seconds;
  if (!readDigits(text, pos, 4, year) || !expect(text, pos, '-')) return pt::ptime();
  if (pos + 3 > text.size()) return pt::ptime();
  int month = 0;
  for (int m = 0; m < 12; ++m)
    if (text.compare(pos, 3, kMonths[m]) == 0) month = m + 1;
  if (month == 0) return pt::ptime();
  pos += 3;
  if (!expect(text, pos, '-') || !readDigits(text, pos, 2, day) || !expect(text, pos, ' ') ||
      !readDigits(text, pos, 2, hours) || !expect(text, pos, ':') ||
      !readDigits(text, pos, 2, minutes) || !expect(text, pos, ':') ||
      !readDigits(text, pos, 2, seconds))
    return pt::ptime();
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
  if (hours > 23 || minutes > 59 || seconds > 59) return pt::ptime();
  try {
    return pt::ptime(gr::date(year, month, day),
                     pt::hours(hours) + pt::minutes(minutes) + pt::seconds(seconds) +
                         pt::microseconds(micros));
  } catch (const std::exception&) {
    return pt::ptime();  // no such day
  }
}

// Asked of every entry of every index read, so it looks at fixed places:
// "2024-Mar-05 04:03:09" with ".123456" (not all zero) or nothing after it.
bool zanCacheTimeIsCanonical(std::string_view text) {
  if (text == kNotADateTime) return true;
  if (text.size() != 20 && text.size() != 27) return false;
  const auto number = [&](std::size_t at, std::size_t width, int& out) {
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
  };
  int year, day, hours, minutes, seconds, micros = 0;
  if (text[4] != '-' || text[8] != '-' || text[11] != ' ' || text[14] != ':' ||
      text[17] != ':' || !number(0, 4, year) || !number(9, 2, day) || !number(12, 2, hours) ||
      !number(15, 2, minutes) || !number(18, 2, seconds))
    return false;
  if (text.size() == 27 && (text[20] != '.' || !number(21, 6, micros) || micros == 0))
    return false;
  int month = 0;
  for (int m = 0; m < 12 && month == 0; ++m)
    if (text.compare(5, 3, kMonths[m]) == 0) month = m + 1;
  // The calendar's range: a year outside it reads as not-a-date-time.
  if (month == 0 || year < 1400 || hours > 23 || minutes > 59 || seconds > 59 || day < 1)
    return false;
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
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

std::ostream& operator<<(std::ostream& out, const zanCacheIndexEntry& entry) {
  std::string text;
  zanAppendCacheIndexEntry(text, entry);
  return out << text;
}
