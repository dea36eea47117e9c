// Prints, one a line, every key below HKEY_CLASSES_ROOT\ARG and each of its
// default texts ("path = text"), for tests that read the registry from a
// process of its own.  Exit status 1 when the key is missing.
#include <cstdio>
#include <string>

#include "win/registry.h"

namespace {

void print(HKEY parent, const std::string& path) {
  char text[1024] = {};
  DWORD size = sizeof text - 1;
  if (RegQueryValueExA(parent, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size) ==
      ERROR_SUCCESS) {
    std::printf("%s = %s\n", path.c_str(), text);
  } else {
    std::printf("%s\n", path.c_str());
  }
  for (DWORD i = 0;; ++i) {
    char name[256];
    DWORD length = sizeof name;
    if (RegEnumKeyExA(parent, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    HKEY child = nullptr;
    if (RegOpenKeyExA(parent, name, 0, KEY_READ, &child) != ERROR_SUCCESS) continue;
    print(child, path + "\\" + name);
    RegCloseKey(child);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, argv[1], 0, KEY_READ, &key) != ERROR_SUCCESS) return 1;
  print(key, argv[1]);
  RegCloseKey(key);
  return 0;
}
