#include "archive/preference_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "archive/path_piece.h"
#include "core/message_ids.h"
#include "fsvc/path_tests.h"
#include "paths/directory_iterator.h"
#include "paths/tree_walks.h"
#include "pkaarchiver/make_dir.h"
#include "plservices/preference_folder.h"
#include "win/crt.h"
#include "win/posix_path.h"
#include "zanqob/messages.h"

namespace {

constexpr const char* kRuntimeMajor = "7";
constexpr const char* kRuntimeMinor = "13";
constexpr std::size_t kKeyDigits = 32;

std::string versionTag() { return std::string("qob_v") + kRuntimeMajor + kRuntimeMinor; }

bool isDotOrDotDot(const fsPathString& path) {
  return path == fsPathString(".") || path == fsPathString("..");
}

// A link standing where a tree is expected is removed itself: removing the
// tree would otherwise empty whatever folder the link points at.
void removeTreeWithoutFollowing(const fsPathString& path) {
  struct stat st;
  if (winLstat(path.c_str(), &st) != 0) return;
  if (S_ISLNK(st.st_mode)) {
    ::unlink(winToPosixPath(path.str()).c_str());
    return;
  }
  zanRemoveDirectoryTree(path.str(), false);
}

}  // namespace

fsPathString zanGetDefaultPrefDir() {
  return fsPathString(srZelcorDefaultPrefDirPrefix()) /
         srZelcorDefaultPrefDirSuffix(versionTag().c_str());
}

fsPathString zanGetUserPrefSubdir(const char* name) {
  zanRequirePathPiece("preference folder name", name);
  return zanGetDefaultPrefDir() / name;
}

fsPathString zanGetComponentPrefDir(const fsPathString& componentDir) {
  return componentDir / ".zelcor";
}

std::string zanFindKeyedEntry(const std::string& directory, const char* name) {
  const std::string prefix = std::string(name ? name : "") + "_";
  for (DirectoryIterator it(directory), end; it != end; ++it) {
    std::string entry = it.currentName();
    if (entry.size() == prefix.size() + kKeyDigits && entry.compare(0, prefix.size(), prefix) == 0) {
      return entry;
    }
  }
  return std::string();
}

void zanRemoveStaleExtraction(const fsPathString& parent, const char* name, const char* uuid) {
  zanRequirePathPiece("component name", name);
  zanRequirePathPiece("component UUID", uuid);
  const fsPathString prefBase = zanGetDefaultPrefDir();
  const fsPathString uuidFolder = prefBase / uuid;
  const std::string entry = zanFindKeyedEntry(parent.str(), name);
  if (!entry.empty() && entry != "." && entry != "..") {
    if (!fsIsRootDir(parent.c_str()) && !isDotOrDotDot(parent)) {
      removeTreeWithoutFollowing(parent / entry);
    }
    if (!fsIsRootDir(prefBase.c_str())) removeTreeWithoutFollowing(prefBase / entry);
  }
  removeTreeWithoutFollowing(uuidFolder);
}

bool zanCopyPrefDirIfNewer(const char* uuid, const std::string& archivePath,
                           const fsPathString& componentDir, const char* name) {
  const fsPathString destination = zanGetUserPrefSubdir(uuid);
  const fsPathString source = zanGetComponentPrefDir(componentDir);
  struct stat sourceStat;
  if (winStat(source.c_str(), &sourceStat) != 0 || !S_ISDIR(sourceStat.st_mode)) {
    zanPrintErrorMsg(ZANQOB_PKA_COMPONENT_MISMATCH, archivePath.c_str(), name ? name : "");
    return false;
  }
  struct stat destinationStat;
  if (winStat(destination.c_str(), &destinationStat) != 0) {
    int err = errno;
    if (err != ENOENT) {
      zanPrintErrorMsg(ZANQOB_COULD_NOT_ACCESS_PREF_DIR, destination.c_str(), std::strerror(err));
      return true;
    }
    if (!pkaMakeDir(destination.c_str())) {
      zanPrintErrorMsg(ZANQOB_COULD_NOT_CREATE_DIR, destination.c_str());
      return true;
    }
  } else if (!S_ISDIR(destinationStat.st_mode) ||
             static_cast<std::int64_t>(sourceStat.st_mtime) <=
                 static_cast<std::int64_t>(destinationStat.st_mtime)) {
    return true;
  }
  return zanCopyDirectoryTree(source.c_str(), destination.c_str(), true);
}
