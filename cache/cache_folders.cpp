#include "cache/cache_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "pkaarchiver/make_dir.h"

namespace {

const char* nonEmpty(const char* value) { return value && *value ? value : nullptr; }

// An XDG base folder: the variable when it holds an absolute path, else the
// home folder's default; made when missing.
bool xdgFolder(const char* variable, const char* underHome, std::string& folder) {
  std::string path;
  if (const char* value = nonEmpty(std::getenv(variable)); value && value[0] == '/') {
    path = value;
  } else if (const char* home = nonEmpty(std::getenv("HOME"))) {
    path = std::string(home) + "/" + underHome;
  } else {
    return false;
  }
  if (!pkaMakeDir(path.c_str())) return false;
  folder = path;
  return true;
}

}  // namespace

bool zanTempFolder(std::string& folder) {
  const char* tmp = nonEmpty(std::getenv("TMPDIR"));
  folder = std::string(tmp ? tmp : "/tmp") + "/";
  return true;
}

bool zanUserName(std::string& name) {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
    return false;
  name = found->pw_name;
  return true;
}

bool zanLocalAppDataFolder(std::string& folder) {
  return xdgFolder("XDG_DATA_HOME", ".local/share", folder);
}

bool zanAppDataFolder(std::string& folder) { return xdgFolder("XDG_CONFIG_HOME", ".config", folder); }

bool zanCommonAppDataFolder(std::string& folder) {
  folder = "/var/lib";
  return pkaMakeDir(folder.c_str()) != 0;
}
