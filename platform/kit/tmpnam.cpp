#include "kit/tmpnam.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

std::string temporaryFolder() {
  const char* dir = std::getenv("TMPDIR");
  std::string folder = dir && *dir ? dir : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

extern "C" char* ktTmpnam(char* buffer) {
  static thread_local char own[KT_L_TMPNAM];
  char* out = buffer ? buffer : own;
  std::string name = temporaryFolder();
  if (name != "/") name += '/';
  name += "kt_XXXXXX";
  if (name.size() >= KT_L_TMPNAM) return nullptr;
  // mkstemp draws the name at random and creates the file exclusively, so
  // the name is neither guessable nor shared with anyone else.
  int fd = mkstemp(&name[0]);
  if (fd < 0) return nullptr;
  close(fd);
  std::memcpy(out, name.c_str(), name.size() + 1);
  return out;
}
