// Brings folders found under the cache root into the index.
#ifndef ZAN_CACHE_MISSING_COMPONENT_INSERTER_H
#define ZAN_CACHE_MISSING_COMPONENT_INSERTER_H

#include <string>
#include <vector>

#include "cache/cache_index_entry.h"
#include "fsvc/find_files.h"

class zanComponentCacheIndex;

// Called with each folder directly under the cache root; adds an entry for
// a stamped folder that no entry names, with its key taken from the folder
// inside it that is named after the component.  An unstamped one is never
// adopted: it is kept in unstamped() for the caller to clear away.
class MissingComponentInserter : public fsStringProcedure {
 public:
  explicit MissingComponentInserter(zanComponentCacheIndex& index) : index_(index) {}
  ~MissingComponentInserter() override;
  void operator()(const std::string& path) override;
  const std::vector<std::string>& unstamped() const { return unstamped_; }

  // Called with each folder inside one component folder `dir`; takes the
  // first "<key>_<32 hex digits>" whose key starts as `dir` does.
  class ComponentNameFinder : public fsStringProcedure {
   public:
    ComponentNameFinder(const std::string& dir, zanCacheIndexEntry& entry)
        : dir_(dir), entry_(entry) {}
    ~ComponentNameFinder() override;
    void operator()(const std::string& path) override;

   private:
    std::string dir_;
    zanCacheIndexEntry& entry_;
    bool found_ = false;
  };

 private:
  zanComponentCacheIndex& index_;
  std::vector<std::string> unstamped_;
};

// True when `name` can be the key of the component kept in folder `dir`.
bool zanIsComponentKeyFor(const std::string& name, const std::string& dir);

#endif
