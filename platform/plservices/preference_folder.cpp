#include "plservices/preference_folder.h"

#include <cstdlib>
#include <string>

#include "win/posix_path.h"

extern "C" {

const char* srZelcorDefaultPrefDirPrefix(void) {
  thread_local std::string prefix;
  prefix.clear();
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  std::string posix;
  if (config && *config) {
    posix = config;
  } else if (home && *home) {
    posix = std::string(home) + "/.config";
  } else {
    return prefix.c_str();
  }
  while (posix.size() > 1 && posix.back() == '/') posix.pop_back();
  winFromPosixPath(posix + "/Zelcor", prefix);
  return prefix.c_str();
}

const char* srZelcorDefaultPrefDirSuffix(const char* versionTag) {
  thread_local std::string suffix;
  suffix = versionTag ? versionTag : "";
  return suffix.c_str();
}

}
