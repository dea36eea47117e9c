#include "cache/component_cache_index.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <unordered_map>
#include <memory>
#include <sstream>
#include <vector>

#include "cache/cache_log.h"
#include "cache/cache_names.h"
#include "cache/cache_numbers.h"
#include "cache/cache_paths.h"
#include "cache/cache_test_point.h"
#include "cache/component_folder.h"
#include "cache/missing_component_inserter.h"
#include "fsvc/canonical_path.h"
#include "fsvc/find_files.h"
#include "fsvc/path_tests.h"

namespace {

using std::string_view;

// [at, at + size) of a text.
struct Piece {
  std::size_t at = 0, size = 0;
};

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

Piece trimmed(string_view text, Piece p) {
  while (p.size > 0 && isSpace(text[p.at])) ++p.at, --p.size;
  while (p.size > 0 && isSpace(text[p.at + p.size - 1])) --p.size;
  return p;
}

string_view viewOf(string_view text, Piece p) { return text.substr(p.at, p.size); }

// The line that starts at `pos`, without its line feed; false when no
// complete line is left (text after the last line feed is not a line).
bool nextLine(string_view text, std::size_t& pos, Piece& line) {
  const std::size_t end = text.find('\n', pos);
  if (end == string_view::npos) return false;
  line = {pos, end - pos};
  pos = end + 1;
  return true;
}

// The whole file; false when it cannot be opened.  A read error ends the
// text where it happened, as a stream's end would.
bool readWholeFile(const std::string& path, std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  std::size_t capacity = ::fstat(fd, &st) == 0 && st.st_size > 0
                             ? static_cast<std::size_t>(st.st_size) + 1
                             : 8192;
  text.resize(capacity);
  std::size_t size = 0;
  for (;;) {
    if (size == text.size()) text.resize(text.size() * 2);
    const ssize_t n = ::read(fd, &text[size], text.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    size += static_cast<std::size_t>(n);
  }
  ::close(fd);
  text.resize(size);
  return true;
}

// The folder part of the index path: the text before its last separator, or
// the whole of a bare network root.
std::string directoryPart(const std::string& path) {
  const std::size_t sep = path.find_last_of("\\/");
  if (sep == std::string::npos) return std::string();
  if (sep == 1 && (path[0] == '\\' || path[0] == '/')) return path;
  return path.substr(0, sep);
}

string_view lastComponent(string_view path) {
  const std::size_t sep = path.find_last_of("\\/");
  return sep == string_view::npos ? path : path.substr(sep + 1);
}

// Keeps every path a listing passes it.
class PathsOf : public fsStringProcedure {
 public:
  void operator()(const std::string& path) override { paths.push_back(path); }
  std::vector<std::string> paths;
};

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

void logEntry(const char* heading, const zanCacheIndexEntry& entry) {
  if (!zanCacheLog.enabled()) return;
  zanCacheLog << heading << std::endl;
  zanLogCacheEntry(entry);
  zanCacheLog << std::endl;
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

void zanComponentCacheIndex::read() {
  zanCacheLog << "Reading cache index file... " << std::endl;
  std::string text;
  if (!readWholeFile(zanCacheSystemPath(path_), text)) {
    zanCacheLog << "File open failed for " << path_.c_str() << std::endl;
    return;
  }
  parse(std::move(text));
  zanCacheLog << "Finished reading cache index file." << std::endl;
}

// Entries of four lines: name, folder, size (digits, the rest of the line
// ignored) and time (a CR before the line feed accepted).  A name line
// without its line feed ends the file; any other incomplete entry, or a size
// that is no number, makes the whole file corrupt.  The entries that enter
// the index are recorded as the snapshot, in place in the file's text.
void zanComponentCacheIndex::parse(std::string text) {
  entries_.clear();
  snapshot_.clear();
  snapshotText_ = std::move(text);
  const string_view all(snapshotText_);
  auto& byName = entries_.get<zanCacheIndexView::byName>();
  bool inNameOrder = true;
  try {
    std::size_t pos = 0;
    Piece name, dir, number, time;
    while (nextLine(all, pos, name)) {
      if (!nextLine(all, pos, dir) || !nextLine(all, pos, number) || !nextLine(all, pos, time))
        throw format_error();
      zanCacheIndexEntry entry;
      if (!zanParseCacheSize(viewOf(all, number), entry.bytes_used)) throw format_error();
      string_view timeText = viewOf(all, time);
      if (!timeText.empty() && timeText.back() == '\r') timeText.remove_suffix(1);
      entry.last_used = zanParseCacheTime(timeText);
      name = trimmed(all, name);
      dir = trimmed(all, dir);
      entry.name.assign(viewOf(all, name));
      entry.dir.assign(viewOf(all, dir));
      if (!zanIsSafeCacheName(entry.dir)) {
        // Never let the file steer a removal outside the cache.
        zanCacheLog << "Ignoring index entry whose directory is not a plain name: " << entry.dir
                    << std::endl;
        continue;
      }
      logEntry("Read cache index entry: ", entry);
      const Recorded record{name.at, name.size, dir.at, dir.size, entry.bytes_used,
                            entry.lastUsedOrder()};
      const std::size_t before = byName.size();
      // The file is written in name order, so the end is the right place.
      byName.insert(byName.end(), std::move(entry));
      if (byName.size() == before) continue;  // a name or folder already present
      if (!snapshot_.empty()) {
        const Recorded& last = snapshot_.back();
        inNameOrder = inNameOrder && recorded(last.nameAt, last.nameSize) < viewOf(all, name);
      }
      snapshot_.push_back(record);
    }
  } catch (const format_error&) {
    zanCacheLog << "Corrupt index file detected; clearing index and regenerating... "
                << std::endl;
    entries_.clear();
    snapshot_.clear();
  }
  if (!inNameOrder) {
    std::sort(snapshot_.begin(), snapshot_.end(), [this](const Recorded& a, const Recorded& b) {
      return recorded(a.nameAt, a.nameSize) < recorded(b.nameAt, b.nameSize);
    });
  }
}

// One listing of the cache folder serves both steps: entries whose folder
// is gone are dropped, and folders that no entry names are added.  Each
// name's type comes from the listing; only a link is followed (with a stat),
// as a folder reached through a link still counts as present.  When the
// folder cannot be listed completely, each entry's folder is looked at on
// its own instead.
void zanComponentCacheIndex::reconcile() {
  const fsPathString root(root_);
  PathsOf others, folders;
  const bool listed = fsFindMatchingFilesAndDirs((root / "*").c_str(), others, folders, 0, false);
  std::vector<string_view> folderNames, otherNames;
  folderNames.reserve(folders.paths.size());
  for (const std::string& path : folders.paths) folderNames.push_back(lastComponent(path));
  for (const std::string& path : others.paths) otherNames.push_back(lastComponent(path));

  // Each folder's place in the listing, by name.
  std::unordered_map<string_view, std::size_t> placeOf(folderNames.size() * 2);
  for (std::size_t i = 0; i < folderNames.size(); ++i) placeOf.emplace(folderNames[i], i);
  std::vector<bool> named(folderNames.size(), false);

  auto& byDir = entries_.get<zanCacheIndexView::byDir>();
  for (auto it = byDir.begin(); it != byDir.end();) {
    const string_view dir(it->dir);
    const auto place = placeOf.find(dir);
    bool present;
    if (place != placeOf.end()) {
      named[place->second] = true;
      present = true;
    } else if (!listed ||
               std::find(otherNames.begin(), otherNames.end(), dir) != otherNames.end()) {
      present = fsIsDirectory((root / it->dir).c_str());
    } else {
      present = false;
    }
    if (present) {
      // A removal cut short leaves its folder unstamped but still named.
      const fsPathString folder = root / it->dir;
      if (zanComponentFolderStamped(folder) || !zanRemoveDebrisFolder(folder)) {
        ++it;
        continue;
      }
    }
    zanCacheLog << "Found an entry in the index that no longer exists in the cache."
                << std::endl;
    logEntry("Removing obsolete component entry: ", *it);
    it = byDir.erase(it);
  }

  MissingComponentInserter insert(*this);
  for (std::size_t i = 0; i < folders.paths.size(); ++i) {
    if (!named[i]) insert(folders.paths[i]);
  }
  for (const std::string& debris : insert.unstamped()) {
    zanRemoveDebrisFolder(fsPathString(debris.c_str()));
  }
}

bool zanComponentCacheIndex::needsWrite() const {
  zanCacheLog << "Checking whether index file " << path_.c_str() << " needs to be written..."
              << std::endl;
  const auto& now = entries_.get<zanCacheIndexView::byName>();
  bool same = now.size() == snapshot_.size();
  auto then = snapshot_.begin();
  for (auto a = now.begin(); same && a != now.end(); ++a, ++then) {
    same = a->bytes_used == then->bytes_used && a->lastUsedOrder() == then->lastUsedOrder &&
           a->name == recorded(then->nameAt, then->nameSize) &&
           a->dir == recorded(then->dirAt, then->dirSize);
  }
  zanCacheLog << (same ? "No write needed." : "Write is needed.") << std::endl;
  return !same;
}

void zanComponentCacheIndex::write() {
  if (!needsWrite()) return;
  zanCacheLog << "Writing cache index file: " << path_.c_str() << std::endl;
  std::string text;
  text.reserve(snapshotText_.size() + 256);
  std::vector<Recorded> written;
  written.reserve(entries_.size());
  for (const auto& entry : entries_.get<zanCacheIndexView::byName>()) {
    logEntry("Writing cache index entry: ", entry);
    const std::size_t at = text.size();
    zanAppendCacheIndexEntry(text, entry);
    written.push_back({at, entry.name.size(), at + entry.name.size() + 1, entry.dir.size(),
                       entry.bytes_used, entry.lastUsedOrder()});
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
  const bool wrote = writeAllAndSync(fd, text);
  const bool closed = ::close(fd) == 0;
  zanCacheTestPoint("index temporary written");
  if (!wrote || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    zanCacheLog << "Could not write index file" << std::endl;
    return;
  }
  snapshotText_ = std::move(text);
  snapshot_ = std::move(written);
}

void zanComponentCacheIndex::removeTemporaryFiles(const fsPathString& indexFile) {
  const std::string target = zanCacheSystemPath(indexFile);
  const std::size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string prefix = target.substr(slash == std::string::npos ? 0 : slash + 1) + ".";
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return;
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    // Exactly what write()'s mkstemp makes: the name, a dot, six letters or digits.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                    [](unsigned char c) { return std::isalnum(c) != 0; }))
      leftovers.push_back(name);
  }
  dir.reset();
  for (const std::string& name : leftovers) {
    zanCacheLog << "Removing leftover temporary index file " << name << std::endl;
    ::unlinkat(AT_FDCWD, (folder + name).c_str(), 0);
  }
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
  if (zanCacheLog.enabled())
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
