// One cached component as the index records it, and the index's containers.
#ifndef ZAN_CACHE_CACHE_INDEX_ENTRY_H
#define ZAN_CACHE_CACHE_INDEX_ENTRY_H

#include <cstdint>
#include <string>
#include <string_view>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/multi_index/mem_fun.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

struct zanCacheIndexEntry {
  std::string name;  // the component key; empty when no inner folder names it
  std::string dir;   // the component's folder directly under the cache root
  std::uint64_t bytes_used = 0;
  boost::posix_time::ptime last_used;  // not-a-date-time until first used

  zanCacheIndexEntry() = default;
  explicit zanCacheIndexEntry(const std::string& key) : name(key) {}

  // Sort key of the last-used view: the stored time, with an unset time after
  // every real one (ptime's own comparison leaves it unordered).
  std::int64_t lastUsedOrder() const;

  bool operator==(const zanCacheIndexEntry& other) const {
    return name == other.name && dir == other.dir &&
           bytes_used == other.bytes_used && lastUsedOrder() == other.lastUsedOrder();
  }
  bool operator!=(const zanCacheIndexEntry& other) const { return !(*this == other); }
};

namespace zanCacheIndexView {
struct byName {};
struct byDir {};
struct byLastUsed {};
}  // namespace zanCacheIndexView

typedef boost::multi_index_container<
    zanCacheIndexEntry,
    boost::multi_index::indexed_by<
        boost::multi_index::ordered_unique<
            boost::multi_index::tag<zanCacheIndexView::byName>,
            boost::multi_index::member<zanCacheIndexEntry, std::string,
                                       &zanCacheIndexEntry::name>>,
        boost::multi_index::ordered_unique<
            boost::multi_index::tag<zanCacheIndexView::byDir>,
            boost::multi_index::member<zanCacheIndexEntry, std::string,
                                       &zanCacheIndexEntry::dir>>,
        boost::multi_index::ordered_non_unique<
            boost::multi_index::tag<zanCacheIndexView::byLastUsed>,
            boost::multi_index::const_mem_fun<zanCacheIndexEntry, std::int64_t,
                                              &zanCacheIndexEntry::lastUsedOrder>>>>
    zanCacheIndexEntries;

// The index file's time text: "2024-Mar-05 14:03:09" with ".123456" only
// when the microseconds are not zero; an unset time is "not-a-date-time".
std::string zanFormatCacheTime(const boost::posix_time::ptime& time);
// The same text appended to `out`.
void zanAppendCacheTime(std::string& out, const boost::posix_time::ptime& time);

// Reads that text back; anything else (a trailing zone or blanks aside)
// gives not-a-date-time.
boost::posix_time::ptime zanParseCacheTime(std::string_view text);

// True when the text is exactly what writing the time it reads as gives,
// so that an unchanged entry can be written back as its own bytes.
bool zanCacheTimeIsCanonical(std::string_view text);

// The current system time as UTC, to the microsecond.
boost::posix_time::ptime zanCacheNow();

// Appends the entry's four lines to `out`, each ended by a line feed.
void zanAppendCacheIndexEntry(std::string& out, const zanCacheIndexEntry& entry);

#endif
