#include "pkart/system_path.h"

#include <algorithm>

std::string pkartSystemPath(const char* path) {
  std::string text = path ? path : "";
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}
