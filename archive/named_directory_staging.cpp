#include "archive/named_directory_staging.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "paths/path_components.h"
#include "paths/tree_walks.h"
#include "pkaarchiver/make_dir.h"
#include "win/posix_path.h"

namespace {

// Room left in a 255-byte entry name for the prefix's other parts.
constexpr std::size_t kNameKept = 200;
constexpr const char* kMarker = ".partial-";
constexpr const char* kAsideMarker = ".stale-";
constexpr std::size_t kSuffixLength = 8;
constexpr int kAttempts = 100;

// The target's text split at its last separator (never into the root): the
// parent ("" for the current directory) and the last name.
std::pair<std::string, std::string> splitTarget(const std::string& target) {
  std::string text = target;
  const std::size_t root = fsPathRootLength(text.c_str());
  while (text.size() > root && text.back() == '\\') text.pop_back();
  const std::size_t slash = text.rfind('\\');
  if (slash == std::string::npos) return {"", text};
  if (slash < root) return {text.substr(0, root), text.substr(root)};
  return {text.substr(0, slash), text.substr(slash + 1)};
}

std::string join(const std::string& parent, const std::string& name) {
  if (parent.empty()) return name;
  return parent.back() == '\\' ? parent + name : parent + "\\" + name;
}

std::string randomSuffix() {
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kChars) - 2);
  std::string suffix;
  for (std::size_t i = 0; i < kSuffixLength; ++i) suffix += kChars[pick(device)];
  return suffix;
}

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

std::string siblingPrefix(const std::string& target, const char* marker) {
  return "." + splitTarget(target).second.substr(0, kNameKept) + marker;
}

// Tries `make` on fresh sibling names of `target` with `prefix`; the name it
// took, or empty when it failed for another reason than a taken name.
template <class Make>
std::string takeSiblingName(const std::string& target, const std::string& prefix, Make make) {
  const std::string parent = splitTarget(target).first;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string candidate = join(parent, prefix + randomSuffix());
    if (make(winToPosixPath(candidate))) return candidate;
    if (errno != EEXIST && errno != ENOTEMPTY) return std::string();
  }
  return std::string();
}

}  // namespace

std::string zanStagingDirectory::stagingPrefix(const std::string& target) {
  return siblingPrefix(target, kMarker);
}

std::string zanSetAsideDirectory::asidePrefix(const std::string& target) {
  return siblingPrefix(target, kAsideMarker);
}

zanSetAsideDirectory::zanSetAsideDirectory(const std::string& target) {
  const std::string from = winToPosixPath(target);
  path_ = takeSiblingName(target, asidePrefix(target), [&](const std::string& to) {
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
  });
}

zanSetAsideDirectory::~zanSetAsideDirectory() {
  if (made()) zanRemoveDirectoryTree(path_, false);
}

zanStagingDirectory::zanStagingDirectory(const std::string& target) {
  const std::string parent = splitTarget(target).first;
  if (!parent.empty()) pkaMakeDir(parent.c_str());
  path_ = takeSiblingName(target, stagingPrefix(target), [](const std::string& candidate) {
    return ::mkdir(candidate.c_str(), 0755) == 0;  // becomes the target: nobody else writes there
  });
}

zanStagingDirectory::~zanStagingDirectory() {
  if (made() && !moved_) zanRemoveDirectoryTree(path_, false);
}

bool zanStagingDirectory::moveTo(const std::string& target) {
  if (!made()) return false;
  if (std::rename(winToPosixPath(path_).c_str(), winToPosixPath(target).c_str()) != 0) return false;
  moved_ = true;
  return true;
}

void zanStagingDirectory::removeLeftovers(const std::string& target) {
  const std::string parent = splitTarget(target).first;
  const std::string prefixes[] = {stagingPrefix(target), zanSetAsideDirectory::asidePrefix(target)};
  const std::string posixParent = parent.empty() ? "." : winToPosixPath(parent);
  std::unique_ptr<DIR, DirCloser> dir(::opendir(posixParent.c_str()));
  if (!dir) return;
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string entryName = entry->d_name;
    if (!winIsRepresentableName(entryName.c_str())) continue;
    for (const std::string& prefix : prefixes) {
      if (entryName.size() == prefix.size() + kSuffixLength &&
          entryName.compare(0, prefix.size(), prefix) == 0) {
        leftovers.push_back(entryName);
      }
    }
  }
  dir.reset();
  for (const std::string& entryName : leftovers) zanRemoveDirectoryTree(join(parent, entryName), false);
}
