#include "cache/component_cache_index.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <unordered_set>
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

// Letters and digits are no white space in any locale: most names end in
// them, and are trimmed without asking the locale.
bool isWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

Piece trimmed(string_view text, Piece p) {
  if (p.size > 0 && isWordCharacter(text[p.at]) && isWordCharacter(text[p.at + p.size - 1]))
    return p;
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

// Called for every name of a listing: a plain backward scan.
string_view lastComponent(string_view path) {
  std::size_t start = path.size();
  while (start > 0 && path[start - 1] != '\\' && path[start - 1] != '/') --start;
  return path.substr(start);
}

// Hands every path a listing passes to `f`.
template <class F>
class Calls : public fsStringProcedure {
 public:
  explicit Calls(F f) : f_(std::move(f)) {}
  void operator()(const std::string& path) override { f_(path); }

 private:
  F f_;
};

template <class F>
Calls<F> calls(F f) {
  return Calls<F>(std::move(f));
}

// Exactly what write()'s mkstemp makes of the index file's name: the name,
// a dot and six letters or digits.
bool isTemporaryOf(string_view name, string_view indexName) {
  if (name.size() != indexName.size() + 7 || name.compare(0, indexName.size(), indexName) != 0 ||
      name[indexName.size()] != '.')
    return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(indexName.size()) + 1, name.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0; });
}

// The number line as writing gives it: digits only, no leading zero.
bool isCanonicalNumber(string_view text) {
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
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

void logEntry(const char* heading, const zanCacheIndexEntry& entry) {
  if (!zanCacheLog.enabled()) return;
  zanCacheLog << heading << std::endl;
  zanLogCacheEntry(entry);
  zanCacheLog << std::endl;
}

void logObsolete(const zanCacheIndexEntry& entry) {
  zanCacheLog << "Found an entry in the index that no longer exists in the cache."
              << std::endl;
  logEntry("Removing obsolete component entry: ", entry);
}

}  // namespace

// Where each line's folder name lies in a table of lines: open addressing
// over line numbers, so that one listing of the cache folder is matched
// against the entries without a node per entry.
class zanComponentCacheIndex::FolderTable {
 public:
  static constexpr std::uint32_t kEmpty = UINT32_MAX;

  FolderTable() { reset(0); }

  void reset(std::size_t lines) {
    std::size_t capacity = 16;
    while (capacity < lines + lines / 2) capacity *= 2;
    slots_.assign(capacity, Slot{0, kEmpty, 0});
  }
  // The line whose folder is `dir`, or kEmpty.
  template <class DirOf>
  std::uint32_t find(string_view dir, const DirOf& dirOf) const {
    const Slot key = slotOf(dir, kEmpty);
    for (std::size_t i = key.tag & mask();; i = (i + 1) & mask()) {
      const Slot& slot = slots_[i];
      if (slot.line == kEmpty) return kEmpty;
      if (same(slot, key, dir, dirOf)) return slot.line;
    }
  }
  // False, leaving the table as it was, when a line already has `dir`.
  template <class DirOf>
  bool insert(string_view dir, std::uint32_t line, const DirOf& dirOf) {
    const Slot key = slotOf(dir, line);
    std::size_t i = key.tag & mask();
    for (; slots_[i].line != kEmpty; i = (i + 1) & mask()) {
      if (same(slots_[i], key, dir, dirOf)) return false;
    }
    slots_[i] = key;
    return true;
  }

 private:
  // A line with its folder's hash and first eight bytes: the names of a
  // listing arrive in no useful order, and a probe that settles on the slot
  // alone touches neither the line nor the text.  A folder name holds no
  // NUL, so eight bytes padded with NULs are the whole of a shorter name;
  // the tag's top bit marks a longer one, which is compared in full.
  struct Slot {
    std::uint64_t head;
    std::uint32_t line, tag;
  };
  static constexpr std::uint32_t kLong = 0x80000000u;
  static Slot slotOf(string_view dir, std::uint32_t line) {
    std::uint64_t head = 0;
    std::memcpy(&head, dir.data(), std::min<std::size_t>(dir.size(), sizeof head));
    const std::size_t hash = std::hash<string_view>()(dir);
    const std::uint32_t tag = static_cast<std::uint32_t>(hash ^ (hash >> 32)) & ~kLong;
    return Slot{head, line, dir.size() > sizeof head ? tag | kLong : tag};
  }
  template <class DirOf>
  static bool same(const Slot& slot, const Slot& key, string_view dir, const DirOf& dirOf) {
    return slot.tag == key.tag && slot.head == key.head &&
           ((key.tag & kLong) == 0 || dirOf(slot.line) == dir);
  }
  std::size_t mask() const { return slots_.size() - 1; }

  std::vector<Slot> slots_;
};

zanComponentCacheIndex::zanComponentCacheIndex(const char* indexFile)
    : folders_(std::make_unique<FolderTable>()) {
  open(fsPathString(indexFile));
}

zanComponentCacheIndex::zanComponentCacheIndex(const fsPathString& indexFile)
    : folders_(std::make_unique<FolderTable>()) {
  open(indexFile);
}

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
  text_ = std::move(text);
  views_.reset();
  parse(true);
  zanCacheLog << "Finished reading cache index file." << std::endl;
}

string_view zanComponentCacheIndex::nameOf(const Line& line) const {
  return string_view(text_).substr(line.nameAt, line.nameSize);
}

string_view zanComponentCacheIndex::dirOf(const Line& line) const {
  return string_view(text_).substr(line.dirAt, line.dirSize);
}

zanCacheIndexEntry zanComponentCacheIndex::entryOf(const Line& line) const {
  zanCacheIndexEntry entry;
  entry.name.assign(nameOf(line));
  entry.dir.assign(dirOf(line));
  entry.bytes_used = line.bytes;
  entry.last_used = zanParseCacheTime(string_view(text_).substr(line.timeAt, line.timeSize));
  return entry;
}

const zanCacheIndexEntry* zanComponentCacheIndex::changeOf(const Line& line) const {
  return line.change < 0 ? nullptr : &changes_[static_cast<std::size_t>(line.change)];
}

// Entries of four lines: name, folder, size (digits, the rest of the line
// ignored) and time (a CR before the line feed accepted).  A name line
// without its line feed ends the file; any other incomplete entry, or a size
// that is no number, makes the whole file corrupt.  Of two entries with one
// name or one folder the first in the file is kept.
void zanComponentCacheIndex::parse(bool log) {
  lines_.clear();
  changes_.clear();
  linesStale_ = false;
  const string_view all(text_);
  lines_.reserve(all.size() / 48 + 1);  // an entry takes some 60 bytes
  bool inNameOrder = true;
  try {
    std::size_t pos = 0;
    Piece name, dir, number, time;
    while (nextLine(all, pos, name)) {
      const std::size_t at = name.at;
      if (!nextLine(all, pos, dir) || !nextLine(all, pos, number) || !nextLine(all, pos, time))
        throw format_error();
      std::uint64_t bytes = 0;
      if (!zanParseCacheSize(viewOf(all, number), bytes)) throw format_error();
      string_view timeText = viewOf(all, time);
      const bool cr = !timeText.empty() && timeText.back() == '\r';
      if (cr) timeText.remove_suffix(1);
      const Piece trimmedName = trimmed(all, name), trimmedDir = trimmed(all, dir);
      if (!zanIsSafeCacheName(viewOf(all, trimmedDir))) {
        // Never let the file steer a removal outside the cache.
        zanCacheLog << "Ignoring index entry whose directory is not a plain name: "
                    << std::string(viewOf(all, trimmedDir)) << std::endl;
        continue;
      }
      const bool canonical = trimmedName.size == name.size && trimmedDir.size == dir.size &&
                             !cr && isCanonicalNumber(viewOf(all, number)) &&
                             zanCacheTimeIsCanonical(timeText);
      Line line{at, pos - at, trimmedName.at, trimmedName.size, trimmedDir.at, trimmedDir.size,
                time.at, timeText.size(), bytes, canonical};
      if (!lines_.empty() && !(nameOf(lines_.back()) < nameOf(line))) inNameOrder = false;
      lines_.push_back(line);
      if (log && zanCacheLog.enabled()) logEntry("Read cache index entry: ", entryOf(line));
    }
  } catch (const format_error&) {
    zanCacheLog << "Corrupt index file detected; clearing index and regenerating... "
                << std::endl;
    lines_.clear();
  }

  // Keeps, in file order, each line whose name and folder no earlier line
  // has; in name order the names are distinct already.
  const auto dirAt = [this](std::uint32_t i) { return dirOf(lines_[i]); };
  std::size_t kept = 0;
  folders_->reset(lines_.size());
  if (inNameOrder) {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (folders_->insert(dirOf(lines_[i]), static_cast<std::uint32_t>(kept), dirAt))
        lines_[kept++] = lines_[i];
    }
    lines_.resize(kept);
    return;
  }
  std::unordered_set<string_view> names, dirs;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (names.count(nameOf(lines_[i])) || !dirs.insert(dirOf(lines_[i])).second) continue;
    names.insert(nameOf(lines_[i]));
    lines_[kept++] = lines_[i];
  }
  lines_.resize(kept);
  std::sort(lines_.begin(), lines_.end(),
            [this](const Line& a, const Line& b) { return nameOf(a) < nameOf(b); });
  for (std::size_t i = 0; i < lines_.size(); ++i)
    folders_->insert(dirOf(lines_[i]), static_cast<std::uint32_t>(i), dirAt);
}

// The text was written since the lines were made: they describe it again.
// Without views the text holds exactly the current entries.
void zanComponentCacheIndex::refreshLines() {
  if (linesStale_) parse(false);
}

zanComponentCacheIndex::Line* zanComponentCacheIndex::lineNamed(string_view key) {
  const auto it = std::lower_bound(lines_.begin(), lines_.end(), key,
                                   [this](const Line& l, string_view k) { return nameOf(l) < k; });
  return it != lines_.end() && nameOf(*it) == key ? &*it : nullptr;
}

zanCacheIndexEntries& zanComponentCacheIndex::entries() {
  refreshLines();
  if (!views_) {
    views_ = std::make_unique<zanCacheIndexEntries>();
    auto& byName = views_->get<zanCacheIndexView::byName>();
    for (const Line& line : lines_) {
      if (line.erased) continue;
      const zanCacheIndexEntry* change = changeOf(line);
      byName.insert(byName.end(), change ? *change : entryOf(line));
    }
  }
  return *views_;
}

std::optional<zanCacheIndexEntry> zanComponentCacheIndex::find(const std::string& key) {
  refreshLines();
  if (views_) {
    const auto& byName = views_->get<zanCacheIndexView::byName>();
    const auto it = byName.find(key);
    if (it == byName.end()) return std::nullopt;
    return *it;
  }
  const Line* line = lineNamed(key);
  if (!line || line->erased) return std::nullopt;
  const zanCacheIndexEntry* change = changeOf(*line);
  return change ? *change : entryOf(*line);
}

void zanComponentCacheIndex::put(const zanCacheIndexEntry& entry) {
  refreshLines();
  if (!views_) {
    Line* line = lineNamed(entry.name);
    if (line && !line->erased && dirOf(*line) == entry.dir) {
      if (line->change < 0) {
        line->change = static_cast<int>(changes_.size());
        changes_.push_back(entry);
      } else {
        changes_[static_cast<std::size_t>(line->change)] = entry;
      }
      return;
    }
  }
  auto& byName = entries().get<zanCacheIndexView::byName>();
  const auto it = byName.find(entry.name);
  if (it != byName.end())
    byName.replace(it, entry);
  else
    byName.insert(entry);
}

bool zanComponentCacheIndex::erase(const std::string& key) {
  refreshLines();
  if (views_) return views_->get<zanCacheIndexView::byName>().erase(key) > 0;
  Line* line = lineNamed(key);
  if (!line || line->erased) return false;
  line->erased = true;
  return true;
}

void zanComponentCacheIndex::dropLine(Line& line) {
  if (zanCacheLog.enabled()) logObsolete(entryOf(line));
  line.erased = true;
}

// One listing of the cache folder serves every step: entries whose folder
// is gone are dropped, folders that no entry names are added, and
// temporary files of cut-short writes are noted.  Each name's type comes
// from the listing; only a link is followed (with a stat), as a folder
// reached through a link still counts as present.  When the folder cannot
// be listed completely, each entry's folder is looked at on its own instead.
// Nothing is opened per entry: a folder's stamp is checked where an
// operation uses the folder, and for each folder the index takes in.
void zanComponentCacheIndex::reconcile() {
  refreshLines();
  if (views_) {
    reconcileViews();
    return;
  }
  const fsPathString root(root_);
  const std::string indexName(lastComponent(path_.c_str()));
  const auto dirAt = [this](std::uint32_t i) { return dirOf(lines_[i]); };
  // 1: listed as a folder; 2: listed as something else, a link perhaps.
  std::vector<unsigned char> seen(lines_.size(), 0);
  std::vector<std::string> unindexed;
  temporaries_.clear();
  // Whether a named line was erased is asked in the walk over the lines
  // below: the listing's order would make it a cache miss per name.
  auto folders = calls([&](const std::string& path) {
    const std::uint32_t line = folders_->find(lastComponent(path), dirAt);
    if (line != FolderTable::kEmpty)
      seen[line] = 1;
    else
      unindexed.push_back(path);
  });
  auto others = calls([&](const std::string& path) {
    const string_view name = lastComponent(path);
    if (isTemporaryOf(name, indexName)) {
      temporaries_.emplace_back(name);
      return;
    }
    const std::uint32_t line = folders_->find(name, dirAt);
    if (line != FolderTable::kEmpty) seen[line] = 2;
  });
  const bool listed = fsFindMatchingFilesAndDirs((root / "*").c_str(), others, folders, 0, false);

  std::vector<Line*> gone;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    Line& line = lines_[i];
    if (line.erased) {
      if (seen[i] == 1) unindexed.push_back((root / std::string(dirOf(line))).str());
      continue;
    }
    if (seen[i] == 1) continue;
    if ((seen[i] == 2 || !listed) && fsIsDirectory((root / std::string(dirOf(line))).c_str()))
      continue;
    gone.push_back(&line);
  }
  std::sort(gone.begin(), gone.end(),
            [this](const Line* a, const Line* b) { return dirOf(*a) < dirOf(*b); });
  for (Line* line : gone) dropLine(*line);

  adoptFolders(unindexed);
}

// The same over views already built, which may hold entries the file does
// not.
void zanComponentCacheIndex::reconcileViews() {
  const fsPathString root(root_);
  const std::string indexName(lastComponent(path_.c_str()));
  auto& byDir = views_->get<zanCacheIndexView::byDir>();
  std::unordered_set<std::string> folderNames, otherNames;
  std::vector<std::string> unindexed;
  temporaries_.clear();
  auto folders = calls([&](const std::string& path) {
    const std::string name(lastComponent(path));
    if (byDir.find(name) == byDir.end()) unindexed.push_back(path);
    folderNames.insert(name);
  });
  auto others = calls([&](const std::string& path) {
    const string_view name = lastComponent(path);
    if (isTemporaryOf(name, indexName))
      temporaries_.emplace_back(name);
    else
      otherNames.emplace(name);
  });
  const bool listed = fsFindMatchingFilesAndDirs((root / "*").c_str(), others, folders, 0, false);
  for (auto it = byDir.begin(); it != byDir.end();) {
    const bool present = folderNames.count(it->dir) != 0 ||
                         ((!listed || otherNames.count(it->dir) != 0) &&
                          fsIsDirectory((root / it->dir).c_str()));
    if (present) {
      ++it;
      continue;
    }
    logObsolete(*it);
    it = byDir.erase(it);
  }
  adoptFolders(unindexed);
}

// Folders under the root that no entry names: a stamped one becomes an
// entry, an unstamped one is cleared away unless someone holds it.
void zanComponentCacheIndex::adoptFolders(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  MissingComponentInserter insert(*this);
  for (const std::string& path : paths) insert(path);
  for (const std::string& debris : insert.unstamped()) {
    zanRemoveDebrisFolder(fsPathString(debris.c_str()));
  }
}

void zanComponentCacheIndex::removeLeftoverTemporaries() {
  const fsPathString root(root_);
  for (const std::string& name : temporaries_) {
    zanCacheLog << "Removing leftover temporary index file " << name << std::endl;
    ::unlink(zanCacheSystemPath(root / name).c_str());
  }
  temporaries_.clear();
}

bool zanComponentCacheIndex::needsWrite() {
  refreshLines();
  zanCacheLog << "Checking whether index file " << path_.c_str() << " needs to be written..."
              << std::endl;
  bool same = true;
  if (views_) {
    const auto& now = views_->get<zanCacheIndexView::byName>();
    same = now.size() == lines_.size();
    auto then = lines_.begin();
    for (auto a = now.begin(); same && a != now.end(); ++a, ++then) same = *a == entryOf(*then);
  } else {
    for (const Line& line : lines_) {
      const zanCacheIndexEntry* change = changeOf(line);
      if (line.erased || (change && *change != entryOf(line))) {
        same = false;
        break;
      }
    }
  }
  zanCacheLog << (same ? "No write needed." : "Write is needed.") << std::endl;
  return !same;
}

// The current entries in name order; without views an entry that did not
// change and was written as writing gives it is copied as it stands.
std::string zanComponentCacheIndex::textOfCurrentEntries() const {
  std::string text;
  text.reserve(text_.size() + 256);
  const auto format = [&text](const zanCacheIndexEntry& entry) {
    logEntry("Writing cache index entry: ", entry);
    zanAppendCacheIndexEntry(text, entry);
  };
  if (views_) {
    for (const auto& entry : views_->get<zanCacheIndexView::byName>()) format(entry);
    return text;
  }
  for (const Line& line : lines_) {
    if (line.erased) continue;
    if (const zanCacheIndexEntry* change = changeOf(line)) {
      format(*change);
    } else if (!line.canonical) {
      format(entryOf(line));
    } else {
      // The entry is made only for the log.
      if (zanCacheLog.enabled()) logEntry("Writing cache index entry: ", entryOf(line));
      text.append(text_, line.at, line.size);
    }
  }
  return text;
}

void zanComponentCacheIndex::write() {
  if (!needsWrite()) return;
  zanCacheLog << "Writing cache index file: " << path_.c_str() << std::endl;
  std::string text = textOfCurrentEntries();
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
  text_ = std::move(text);
  linesStale_ = true;
}

void zanComponentCacheIndex::updateLastUsed(const std::string& key) {
  zanCacheLog << "Updating last used time for " << key << std::endl;
  std::optional<zanCacheIndexEntry> entry = find(key);
  if (!entry) {
    zanCacheLog << "component not found: " << key << std::endl;
    throw component_not_found();
  }
  entry->last_used = zanCacheNow();
  if (zanCacheLog.enabled())
    zanCacheLog << "new last_used time is " << zanFormatCacheTime(entry->last_used) << std::endl;
  put(*entry);
}

std::uint64_t zanComponentCacheIndex::totalBytesUsed() {
  refreshLines();
  std::uint64_t total = 0;
  if (views_) {
    for (const auto& entry : *views_) total = zanSaturatingAdd(total, entry.bytes_used);
    return total;
  }
  for (const Line& line : lines_) {
    if (line.erased) continue;
    const zanCacheIndexEntry* change = changeOf(line);
    total = zanSaturatingAdd(total, change ? change->bytes_used : line.bytes);
  }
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
