// The cache index file ".qob_cache_index": for every cached component its
// key, its folder under the cache root, its size and when it was last used.
// An index lives for one root-locked cache operation: made (read and brought
// into line with the folders on disk), used, and written back on release
// when its content changed.
//
// A hit or a release touches one entry of thousands, so the index keeps the
// file's text and a table of where each entry lies in it; the views by name,
// folder and last use are built only when an operation asks for them (a new
// key, eviction).  Until then one entry is found by a binary search over the
// file's name order, a change is kept beside its entry, and writing copies
// the unchanged entries' bytes.
#ifndef ZAN_CACHE_COMPONENT_CACHE_INDEX_H
#define ZAN_CACHE_COMPONENT_CACHE_INDEX_H

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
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

  // The current entries with their three views, built on the first call;
  // from then on they are the index's content.
  zanCacheIndexEntries& entries();

  // The entry named `key`, byte for byte.
  std::optional<zanCacheIndexEntry> find(const std::string& key);
  // Replaces the entry of the same name, or inserts the entry; an insertion
  // whose name or folder another entry has is dropped.
  void put(const zanCacheIndexEntry& entry);
  // Drops the entry named `key`; false when there is none.
  bool erase(const std::string& key);

  // The folder that holds the index and the component folders.
  const std::string& root() const { return root_; }
  const fsPathString& path() const { return path_; }

  // Stamps the entry named `key` with the current time.
  void updateLastUsed(const std::string& key);
  // Sum of every entry's size, held at the largest value rather than wrapping.
  std::uint64_t totalBytesUsed();
  bool needsWrite();
  void write();
  void read();
  void reconcile();

  // Removes the temporary files of index writes cut short before renaming
  // that the last reconciliation saw.  Only for a caller holding the root
  // lock, under which every write runs, so none can still be being written.
  void removeLeftoverTemporaries();

 private:
  // One entry as the text holds it: places in text_.
  struct Line {
    std::size_t at, size;  // all four lines
    std::size_t nameAt, nameSize, dirAt, dirSize, timeAt, timeSize;
    std::uint64_t bytes;
    bool canonical;       // the bytes are what writing the entry gives
    bool erased = false;  // gone from the current entries (views not built)
    int change = -1;      // its current value in changes_ (views not built)
  };
  class FolderTable;

  void open(const fsPathString& indexFile);
  void parse(bool log);
  void refreshLines();
  std::string_view nameOf(const Line& line) const;
  std::string_view dirOf(const Line& line) const;
  zanCacheIndexEntry entryOf(const Line& line) const;
  const zanCacheIndexEntry* changeOf(const Line& line) const;
  Line* lineNamed(std::string_view key);
  void dropLine(Line& line);
  void reconcileViews();
  void adoptFolders(const std::vector<std::string>& paths);
  std::string textOfCurrentEntries() const;

  fsPathString path_;
  std::string root_;
  // The file as last read or written (the snapshot), and its entries in
  // name order.  After a write the lines are made again when next needed.
  std::string text_;
  std::vector<Line> lines_;
  std::unique_ptr<FolderTable> folders_;
  bool linesStale_ = false;
  std::vector<zanCacheIndexEntry> changes_;
  // Once built, the current entries; lines_ then only describe the file.
  std::unique_ptr<zanCacheIndexEntries> views_;
  std::vector<std::string> temporaries_;
};

// A component's size from its ".bytes_used" file, computed and written when
// the file is missing or holds no number.
std::uint64_t zanComponentBytesUsed(const fsPathString& componentDir);
// Adds up every file below the folder.
std::uint64_t zanComputeComponentBytes(const fsPathString& componentDir);

#endif
