#include "cache/missing_component_inserter.h"

#include <cctype>

#include "cache/cache_log.h"
#include "cache/component_cache_index.h"
#include "cache/component_folder.h"

namespace {

std::string lastComponent(const std::string& path) {
  const std::size_t sep = path.find_last_of("\\/");
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

}  // namespace

bool zanIsComponentKeyFor(const std::string& name, const std::string& dir) {
  const std::size_t n = name.size();
  if (n < 34 || dir.size() < 6 || name.compare(0, 6, dir, 0, 6) != 0) return false;
  if (name[n - 33] != '_') return false;
  for (std::size_t i = n - 32; i < n; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

MissingComponentInserter::~MissingComponentInserter() = default;
MissingComponentInserter::ComponentNameFinder::~ComponentNameFinder() = default;

void MissingComponentInserter::operator()(const std::string& path) {
  const std::string dir = lastComponent(path);
  if (dir.empty() || dir == "." || dir == "..") return;
  auto& byDir = index_.entries().get<zanCacheIndexView::byDir>();
  if (byDir.find(dir) != byDir.end()) return;
  const fsPathString folder(path.c_str());
  if (!zanComponentFolderStamped(folder)) {
    zanCacheLog << "Found an unstamped folder that is not in the index: " << path << std::endl;
    unstamped_.push_back(path);
    return;
  }
  zanCacheLog << "Found a component that is not in the index.  Adding..." << std::endl;
  zanCacheIndexEntry entry;
  entry.dir = dir;
  fsIgnoreString files;
  ComponentNameFinder finder(dir, entry);
  fsFindMatchingFilesAndDirs((folder / "*").c_str(), files, finder, 0, false);
  entry.bytes_used = zanComponentBytesUsed(folder);
  entry.last_used = zanCacheNow();
  index_.entries().insert(entry);
  zanCacheLog << "Reconstructed component entry added to index: " << std::endl;
  zanLogCacheEntry(entry);
  zanCacheLog << std::endl;
}

void MissingComponentInserter::ComponentNameFinder::operator()(const std::string& path) {
  if (found_) return;
  const std::string name = lastComponent(path);
  if (!zanIsComponentKeyFor(name, dir_)) return;
  entry_.name = name;
  found_ = true;
}
