#include "archive/named_directory_staging.h"

#include <dirent.h>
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
  for (int i = 0; i < 8; ++i) suffix += kChars[pick(device)];
  return suffix;
}

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

}  // namespace

std::string zanStagingDirectory::stagingPrefix(const std::string& target) {
  return "." + splitTarget(target).second.substr(0, kNameKept) + kMarker;
}

zanStagingDirectory::zanStagingDirectory(const std::string& target) {
  const std::string parent = splitTarget(target).first;
  if (!parent.empty()) pkaMakeDir(parent.c_str());
  const std::string prefix = stagingPrefix(target);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string candidate = join(parent, prefix + randomSuffix());
    if (::mkdir(winToPosixPath(candidate).c_str(), 0777) == 0) {
      path_ = candidate;
      return;
    }
    if (errno != EEXIST) return;
  }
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
  const std::string prefix = stagingPrefix(target);
  const std::string posixParent = parent.empty() ? "." : winToPosixPath(parent);
  std::unique_ptr<DIR, DirCloser> dir(::opendir(posixParent.c_str()));
  if (!dir) return;
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string entryName = entry->d_name;
    if (entryName.size() != prefix.size() + 8 || entryName.compare(0, prefix.size(), prefix) != 0 ||
        !winIsRepresentableName(entryName.c_str())) {
      continue;
    }
    leftovers.push_back(entryName);
  }
  dir.reset();
  for (const std::string& entryName : leftovers) zanRemoveDirectoryTree(join(parent, entryName), false);
}
