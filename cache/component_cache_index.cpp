#include "cache/component_cache_index.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "cache/cache_log.h"
#include "cache/cache_names.h"
#include "cache/cache_numbers.h"
#include "cache/cache_paths.h"
#include "cache/missing_component_inserter.h"
#include "fsvc/canonical_path.h"
#include "fsvc/find_files.h"
#include "fsvc/path_tests.h"

namespace {

void stripCarriageReturn(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

void trim(std::string& text) {
  std::size_t first = 0;
  while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  std::size_t last = text.size();
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  text = text.substr(first, last - first);
}

// The folder part of the index path: the text before its last separator, or
// the whole of a bare network root.
std::string directoryPart(const std::string& path) {
  const std::size_t sep = path.find_last_of("\\/");
  if (sep == std::string::npos) return std::string();
  if (sep == 1 && (path[0] == '\\' || path[0] == '/')) return path;
  return path.substr(0, sep);
}

// Writes all of `text` to `fd`, flushed to the device.
bool writeAllAndSync(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return ::fsync(fd) == 0;
}

}  // namespace

zanComponentCacheIndex::zanComponentCacheIndex(const char* indexFile) {
  open(fsPathString(indexFile));
}

zanComponentCacheIndex::zanComponentCacheIndex(const fsPathString& indexFile) { open(indexFile); }

zanComponentCacheIndex::~zanComponentCacheIndex() {
  try {
    write();
  } catch (...) {
  }
}

void zanComponentCacheIndex::open(const fsPathString& indexFile) {
  path_ = indexFile;
  char canonical[2562];
  if (const char* c = fsCanonicalizePath(canonical, sizeof canonical, path_.c_str(), path_.size()))
    path_ = c;
  root_ = directoryPart(std::string(path_.c_str(), path_.size()));
  read();
  reconcile();
}

void zanComponentCacheIndex::reload() { open(fsPathString(path_)); }

void zanComponentCacheIndex::readEntry(std::istream& in, zanCacheIndexEntry& entry) {
  std::getline(in, entry.name);
  if (in.eof()) return;
  std::string number, time;
  std::getline(in, entry.dir);
  std::getline(in, number);
  std::getline(in, time);
  stripCarriageReturn(time);
  entry.last_used = zanParseCacheTime(time);
  if (!zanParseCacheSize(number, entry.bytes_used)) in.setstate(std::ios::failbit);
  if (in.fail() || in.eof()) throw format_error();
  trim(entry.name);
  trim(entry.dir);
}

void zanComponentCacheIndex::read() {
  zanCacheLog << "Reading cache index file... " << std::endl;
  std::ifstream in(zanCacheSystemPath(path_));
  if (!in) {
    zanCacheLog << "File open failed for " << path_.c_str() << std::endl;
    return;
  }
  entries_.clear();
  try {
    zanCacheIndexEntry entry;
    while (!in.eof()) {
      readEntry(in, entry);
      if (in.fail() || in.eof()) break;
      if (!zanIsSafeCacheName(entry.dir)) {
        // Never let the file steer a removal outside the cache.
        zanCacheLog << "Ignoring index entry whose directory is not a plain name: " << entry.dir
                    << std::endl;
        continue;
      }
      zanCacheLog << "Read cache index entry: " << std::endl;
      zanLogCacheEntry(entry);
      zanCacheLog << std::endl;
      entries_.insert(entry);
    }
  } catch (const format_error&) {
    zanCacheLog << "Corrupt index file detected; clearing index and regenerating... "
                << std::endl;
    entries_.clear();
  }
  snapshot_ = entries_;
  zanCacheLog << "Finished reading cache index file." << std::endl;
}

void zanComponentCacheIndex::reconcile() {
  const fsPathString root(root_);
  auto& byDir = entries_.get<zanCacheIndexView::byDir>();
  for (auto it = byDir.begin(); it != byDir.end();) {
    if (fsIsDirectory((root / it->dir).c_str())) {
      ++it;
      continue;
    }
    zanCacheLog << "Found an entry in the index that no longer exists in the cache."
                << std::endl;
    zanCacheLog << "Removing obsolete component entry: " << std::endl;
    zanLogCacheEntry(*it);
    zanCacheLog << std::endl;
    it = byDir.erase(it);
  }
  fsIgnoreString files;
  MissingComponentInserter folders(*this);
  fsFindMatchingFilesAndDirs((root / "*").c_str(), files, folders, 0, false);
}

bool zanComponentCacheIndex::needsWrite() const {
  zanCacheLog << "Checking whether index file " << path_.c_str() << " needs to be written..."
              << std::endl;
  const auto& now = entries_.get<zanCacheIndexView::byName>();
  const auto& then = snapshot_.get<zanCacheIndexView::byName>();
  bool same = now.size() == then.size();
  for (auto a = now.begin(), b = then.begin(); same && a != now.end(); ++a, ++b)
    same = *a == *b;
  zanCacheLog << (same ? "No write needed." : "Write is needed.") << std::endl;
  return !same;
}

void zanComponentCacheIndex::write() {
  if (!needsWrite()) return;
  zanCacheLog << "Writing cache index file: " << path_.c_str() << std::endl;
  std::ostringstream text;
  for (const auto& entry : entries_.get<zanCacheIndexView::byName>()) {
    zanCacheLog << "Writing cache index entry: " << std::endl;
    zanLogCacheEntry(entry);
    zanCacheLog << std::endl;
    text << entry;
  }
  // A sibling file renamed over the index: readers see the old index or the
  // new one, never a part of either, whatever happens on the way.
  const std::string target = zanCacheSystemPath(path_);
  std::string temporary = target + ".XXXXXX";
  const int fd = ::mkstemp(&temporary[0]);
  if (fd < 0) {
    zanCacheLog << "Could not open index file for write" << std::endl;
    return;
  }
  const bool written = writeAllAndSync(fd, text.str());
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    zanCacheLog << "Could not write index file" << std::endl;
    return;
  }
  snapshot_ = entries_;
}

void zanComponentCacheIndex::updateLastUsed(const std::string& key) {
  zanCacheLog << "Updating last used time for " << key << std::endl;
  auto& byName = entries_.get<zanCacheIndexView::byName>();
  const auto it = byName.find(key);
  if (it == byName.end()) {
    zanCacheLog << "component not found: " << key << std::endl;
    throw component_not_found();
  }
  const boost::posix_time::ptime now = zanCacheNow();
  zanCacheLog << "new last_used time is " << zanFormatCacheTime(now) << std::endl;
  byName.modify(it, [&](zanCacheIndexEntry& e) { e.last_used = now; });
}

std::uint64_t zanComponentCacheIndex::totalBytesUsed() const {
  std::uint64_t total = 0;
  for (const auto& entry : entries_) total = zanSaturatingAdd(total, entry.bytes_used);
  return total;
}

std::uint64_t zanComponentBytesUsed(const fsPathString& componentDir) {
  const fsPathString file = componentDir / ".bytes_used";
  zanCacheLog << "Opening file " << file.c_str() << std::endl;
  {
    std::ifstream in(zanCacheSystemPath(file));
    std::string text;
    std::uint64_t bytes = 0;
    // A file that holds no number is counted again, as a missing one is.
    if (in && std::getline(in, text, '\0') && zanParseCacheSize(text, bytes)) {
      zanCacheLog << ".bytes_used file read: " << bytes << std::endl;
      return bytes;
    }
  }
  zanCacheLog << "Could not read file." << std::endl;
  const std::uint64_t bytes = zanComputeComponentBytes(componentDir);
  zanCacheLog << "Writing file " << componentDir.c_str() << "/.bytes_used (total is " << bytes
              << ")" << std::endl;
  std::ofstream out(zanCacheSystemPath(file), std::ios::out | std::ios::trunc);
  if (out) out << bytes;
  return bytes;
}

std::uint64_t zanComputeComponentBytes(const fsPathString& componentDir) {
  zanCacheLog << "Calculating bytes used by component: " << componentDir.c_str() << std::endl;
  std::uint64_t total = 0;
  fsDirectorySizeAdder files(total);
  fsIgnoreString folders;
  fsFindMatchingFilesAndDirs((componentDir / "*").c_str(), files, folders, fsFindSizeWalk, false);
  zanCacheLog << "total is " << total << std::endl;
  return total;
}
