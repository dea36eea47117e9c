// A working copy of one index entry, written back into the index when the
// copy ends marked as changed.
#ifndef ZAN_CACHE_COMPONENT_ENTRY_UPDATER_H
#define ZAN_CACHE_COMPONENT_ENTRY_UPDATER_H

#include <functional>
#include <memory>
#include <string>

#include "cache/cache_index_entry.h"

class zanComponentCacheIndex;

// True when the entry's folder is `candidate` without regard to case.
bool sameDirIgnoringCase(const zanCacheIndexEntry& entry, const std::string& candidate);

// The folder for a key new to the index: its first six characters and the
// smallest counter from 0 that no entry's folder has, case aside, and that
// `onDisk` does not report as present (a folder the index could not take
// in must not pass for the new key's extraction).
std::string zanNewComponentDirName(const zanCacheIndexEntries& entries, const std::string& key,
                                   const std::function<bool(const std::string&)>& onDisk = {});

class ComponentEntryUpdater {
 public:
  // Copies the key's entry, or starts {key, "", 0, unset}; with `create` a
  // new entry gets its folder name at once.
  ComponentEntryUpdater(const std::shared_ptr<zanComponentCacheIndex>& index,
                        const std::string& key, bool create);
  // Writes the copy over the key's entry, or inserts it, when changed; an
  // insertion that the index refuses is dropped.
  ~ComponentEntryUpdater();
  ComponentEntryUpdater(const ComponentEntryUpdater&) = delete;
  ComponentEntryUpdater& operator=(const ComponentEntryUpdater&) = delete;

  zanCacheIndexEntry& entry() { return entry_; }
  void setChanged() { changed_ = true; }

 private:
  std::shared_ptr<zanComponentCacheIndex> index_;
  zanCacheIndexEntry entry_;
  bool changed_ = false;
};

#endif
