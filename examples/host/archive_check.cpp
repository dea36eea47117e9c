#include "archive_check.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>

#include <sys/stat.h>

namespace {

constexpr std::uint32_t kSmallestDataBlock = 8192;

}  // namespace

std::string archiveProblem(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::string("cannot open it: ") + std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  const auto size = static_cast<std::uint64_t>(st.st_size);
  std::ifstream in(path, std::ios::binary);
  unsigned char last[4] = {0, 0, 0, 0};
  if (size >= 4) {
    in.seekg(static_cast<std::streamoff>(size - 4));
    in.read(reinterpret_cast<char*>(last), 4);
  }
  if (!in) return "cannot read it";
  const std::uint32_t block = static_cast<std::uint32_t>(last[0]) |
                              static_cast<std::uint32_t>(last[1]) << 8 |
                              static_cast<std::uint32_t>(last[2]) << 16 |
                              static_cast<std::uint32_t>(last[3]) << 24;
  if (size < kSmallestDataBlock || block < kSmallestDataBlock || block > size) {
    return "it is not a component archive (no archive data block at its end)";
  }
  return {};
}
