#include "plservices/preference_folder.h"

#include <algorithm>
#include <cstdlib>
#include <string>

extern "C" {

const char* srZelcorDefaultPrefDirPrefix(void) {
  thread_local std::string prefix;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (config && *config) {
    prefix = config;
  } else if (home && *home) {
    prefix = std::string(home) + "/.config";
  } else {
    prefix.clear();
    return prefix.c_str();
  }
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  prefix += "/Zelcor";
  std::replace(prefix.begin(), prefix.end(), '/', '\\');
  return prefix.c_str();
}

const char* srZelcorDefaultPrefDirSuffix(const char* versionTag) {
  thread_local std::string suffix;
  suffix = versionTag ? versionTag : "";
  return suffix.c_str();
}

}
