#include "cache/component_entry_updater.h"

#include <locale>

#include "cache/component_cache_index.h"
#include "fsvc/path_tests.h"
#include "paths/path_string.h"

namespace {

std::string upper(const std::string& text) {
  const std::locale locale;
  std::string out(text);
  for (char& c : out) c = std::toupper(c, locale);
  return out;
}

}  // namespace

bool sameDirIgnoringCase(const zanCacheIndexEntry& entry, const std::string& candidate) {
  return upper(entry.dir) == upper(candidate);
}

std::string zanNewComponentDirName(const zanCacheIndexEntries& entries, const std::string& key,
                                   const std::function<bool(const std::string&)>& onDisk) {
  const std::string prefix = key.substr(0, 6);
  const auto& byDir = entries.get<zanCacheIndexView::byDir>();
  for (unsigned long counter = 0;; ++counter) {
    const std::string candidate = prefix + std::to_string(counter);
    bool taken = false;
    for (const auto& entry : byDir) {
      if (sameDirIgnoringCase(entry, candidate)) {
        taken = true;
        break;
      }
    }
    if (!taken && !(onDisk && onDisk(candidate))) return candidate;
  }
}

ComponentEntryUpdater::ComponentEntryUpdater(const std::shared_ptr<zanComponentCacheIndex>& index,
                                             const std::string& key, bool create)
    : index_(index), entry_(key) {
  if (std::optional<zanCacheIndexEntry> found = index_->find(key))
    entry_ = std::move(*found);
  else if (create)
    entry_.dir = zanNewComponentDirName(index_->entries(), key, [this](const std::string& dir) {
      return fsFileOrDirExists((fsPathString(index_->root()) / dir).c_str());
    });
}

ComponentEntryUpdater::~ComponentEntryUpdater() {
  if (!changed_) return;
  try {
    index_->put(entry_);
  } catch (...) {
  }
}
