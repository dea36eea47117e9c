// The cache index file ".qob_cache_index": for every cached component its
// key, its folder under the cache root, its size and when it was last used.
// An index lives for one root-locked cache operation: made (read and brought
// into line with the folders on disk), used, and written back on release
// when its content changed.
#ifndef ZAN_CACHE_COMPONENT_CACHE_INDEX_H
#define ZAN_CACHE_COMPONENT_CACHE_INDEX_H

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cache/cache_index_entry.h"
#include "paths/path_string.h"

class zanComponentCacheIndex {
 public:
  struct component_not_found : std::exception {};
  struct format_error : std::exception {};

  explicit zanComponentCacheIndex(const char* indexFile);
  explicit zanComponentCacheIndex(const fsPathString& indexFile);
  ~zanComponentCacheIndex();
  zanComponentCacheIndex(const zanComponentCacheIndex&) = delete;
  zanComponentCacheIndex& operator=(const zanComponentCacheIndex&) = delete;

  // Reads the file again and reconciles it with the folders.
  void reload();

  zanCacheIndexEntries& entries() { return entries_; }
  const zanCacheIndexEntries& entries() const { return entries_; }
  // The folder that holds the index and the component folders.
  const std::string& root() const { return root_; }
  const fsPathString& path() const { return path_; }

  // Stamps the entry named `key` with the current time.
  void updateLastUsed(const std::string& key);
  // Sum of every entry's size, held at the largest value rather than wrapping.
  std::uint64_t totalBytesUsed() const;
  bool needsWrite() const;
  void write();
  void read();
  void reconcile();

  // Removes the temporary files that writes of this index file were cut
  // short before renaming.  Only for a caller holding the root lock, under
  // which every write runs, so none of them can still be being written.
  static void removeTemporaryFiles(const fsPathString& indexFile);

 private:
  // One entry as the file last held it: its texts as places in
  // snapshotText_, so that telling whether the entries changed copies
  // nothing.
  struct Recorded {
    std::size_t nameAt, nameSize, dirAt, dirSize;
    std::uint64_t bytes_used;
    std::int64_t lastUsedOrder;
  };

  void open(const fsPathString& indexFile);
  void parse(std::string text);
  void removeEntriesWithoutFolder(const std::vector<std::string_view>* folders,
                                  const std::vector<std::string_view>& others);
  std::string_view recorded(std::size_t at, std::size_t size) const {
    return std::string_view(snapshotText_).substr(at, size);
  }

  fsPathString path_;
  std::string root_;
  zanCacheIndexEntries entries_;
  // The entries as last read from or written to the file, in name order.
  std::string snapshotText_;
  std::vector<Recorded> snapshot_;
};

// A component's size from its ".bytes_used" file, computed and written when
// the file is missing or holds no number.
std::uint64_t zanComponentBytesUsed(const fsPathString& componentDir);
// Adds up every file below the folder.
std::uint64_t zanComputeComponentBytes(const fsPathString& componentDir);

#endif
