#include "tree_snapshot.h"

#include <sys/stat.h>

#include <cstdio>

#include "support/temp_dir.h"

namespace {

void walk(const std::string& root, const std::string& relative, const std::string& skip,
          std::string& out, std::uint64_t& bytes) {
  const std::string dir = relative.empty() ? root : root + "/" + relative;
  for (const std::string& n : zantest::entryNames(dir)) {
    if (relative.empty() && (" " + skip + " ").find(" " + n + " ") != std::string::npos) continue;
    std::string rel = relative.empty() ? n : relative + "/" + n;
    struct stat st;
    if (lstat((root + "/" + rel).c_str(), &st) != 0) continue;
    char mode[16];
    std::snprintf(mode, sizeof mode, " %04o", static_cast<unsigned>(st.st_mode & 07777));
    if (S_ISDIR(st.st_mode)) {
      out += rel + " d" + mode + "\n";
      walk(root, rel, skip, out, bytes);
    } else if (S_ISREG(st.st_mode)) {
      out += rel + " f" + mode + " " + zantest::readFile(root + "/" + rel) + "\n";
      bytes += static_cast<std::uint64_t>(st.st_size);
    } else {
      out += rel + " l\n";
    }
  }
}

}  // namespace

std::string treeSnapshot(const std::string& root, const std::string& skip) {
  std::string out;
  std::uint64_t bytes = 0;
  walk(root, "", skip, out, bytes);
  return out;
}

std::uint64_t treeBytes(const std::string& root) {
  std::string out;
  std::uint64_t bytes = 0;
  walk(root, "", "", out, bytes);
  return bytes;
}
