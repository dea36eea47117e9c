#include "cache/cache_location.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <boost/algorithm/string/replace.hpp>

#include "cache/cache_folders.h"
#include "cache/cache_log.h"
#include "cache/cache_numbers.h"
#include "paths/path_string.h"
#include "win/posix_path.h"

namespace {

const char kDefaultRoot[] = "$TEMP\\$USER";
constexpr std::uint64_t kDefaultLimit = 33554432;

bool rootFromEnvironment() {
  const char* value = std::getenv("QOB_CACHE_ROOT");
  return value && *value;
}

// Byte for byte, with case; the path's editing operations normalise it
// again after each replacement.
void replaceWord(fsPathString& path, const char* word, const std::string& value) {
  const std::string text = path.str();
  if (text.find(word) == std::string::npos) return;
  path = boost::algorithm::replace_all_copy(text, word, value).c_str();
}

}  // namespace

std::string getComponentCacheRoot() {
  const char* value = std::getenv("QOB_CACHE_ROOT");
  fsPathString root;
  root = (value && *value) ? value : kDefaultRoot;
  const struct {
    const char* word;
    bool (*folder)(std::string&);
    bool makesFolder;  // the lookup also makes the folder when missing
  } words[] = {{"$TEMP", zanTempFolder, false},
               {"$USER", zanUserName, false},
               {"$LOCAL_APPDATA", zanLocalAppDataFolder, true},
               {"$APPDATA", zanAppDataFolder, true},
               {"$COMMON_APPDATA", zanCommonAppDataFolder, true}};
  for (const auto& w : words) {
    // A lookup whose only effect is the text it gives is skipped when its
    // word is not there: the user database need not be asked for a root
    // that does not name the user.
    if (!w.makesFolder && root.str().find(w.word) == std::string::npos) continue;
    std::string folder;
    if (w.folder(folder)) replaceWord(root, w.word, folder);
  }
  return root.str();
}

std::string zanGetComponentCacheDir() {
  const fsPathString root(getComponentCacheRoot().c_str());
  std::ostringstream folder;
  folder << "qobCache" << "7" << "." << "13";
  return (root / folder.str()).c_str();
}

std::uint64_t zanCacheSizeFromEnvironment() {
  std::uint64_t limit = kDefaultLimit;
  if (const char* value = std::getenv("QOB_CACHE_SIZE")) zanParseCacheSize(value, limit);
  return limit;
}

bool zanCacheLogSwitchedOn(const char* value) {
  return value && *value && std::strcmp(value, "off") != 0;
}

zanPrivateFolder zanMakePrivateFolder(const std::string& posixPath) {
  if (::mkdir(posixPath.c_str(), 0700) != 0 && errno != EEXIST) return zanPrivateFolder::unmade;
  struct stat st {};
  const bool ours =
      ::lstat(posixPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
  if (!ours) return zanPrivateFolder::foreign;
  // Only we may plant anything in it.
  if ((st.st_mode & 077) != 0) ::chmod(posixPath.c_str(), 0700);
  return zanPrivateFolder::ours;
}

bool zanCacheRootUsable() {
  if (rootFromEnvironment()) return true;
  const std::string root = winToPosixPath(getComponentCacheRoot());
  // A root that cannot be made is reported by the cache itself.
  if (zanMakePrivateFolder(root) != zanPrivateFolder::foreign) return true;
  zanCacheLog << "Refusing the cache root " << root
              << ": it is a link, not a directory, or owned by another user." << std::endl;
  return false;
}
