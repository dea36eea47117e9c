#include "win/posix_path.h"

#include <algorithm>
#include <cstring>

std::string winToPosixPath(const char* path) {
  std::string text = path ? path : "";
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

std::string winToPosixPath(const std::string& path) {
  return winToPosixPath(path.c_str());
}

bool winFromPosixPath(const std::string& posixPath, std::string& out) {
  if (posixPath.find('\\') != std::string::npos) return false;
  out = posixPath;
  std::replace(out.begin(), out.end(), '/', '\\');
  return true;
}

bool winIsRepresentableName(const char* name) {
  return std::strchr(name, '\\') == nullptr;
}
