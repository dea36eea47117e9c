#include "pkart/read_one_file.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "pkart/archive_reader.h"
#include "pkart/error.h"
#include "pkart/member_name.h"
#include "win/posix_path.h"

namespace {

constexpr std::size_t kLargestMember = 256u * 1024 * 1024;

const char* memberName(archive_entry* entry) {
  const char* name = archive_entry_pathname_utf8(entry);
  return name ? name : archive_entry_pathname(entry);
}

// The member's bytes; a sparse member's holes read as zeros.
std::vector<char> readMember(pkartArchiveReader& reader) {
  std::vector<char> bytes;
  reader.readData([&](std::int64_t offset, const void* data, std::size_t size) {
    if (offset < 0 || static_cast<std::uint64_t>(offset) + size > kLargestMember) {
      throw pkartError(reader.name() + ": member too large");
    }
    std::size_t end = static_cast<std::size_t>(offset) + size;
    if (bytes.size() < end) bytes.resize(end);
    std::memcpy(bytes.data() + offset, data, size);
  });
  return bytes;
}

char* findMember(const char* archive, const char* member) {
  std::string wanted = pkartNormalMemberName(member);
  if (wanted.empty()) throw pkartError(std::string("bad member name '") + member + "'");
  std::string path = winToPosixPath(archive);
  pkartUniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) pkartThrowSystemError("cannot open archive '" + path + "'");
  pkartFileSource source(std::move(fd));
  pkartArchiveReader reader(source, path);
  while (archive_entry* entry = reader.nextEntry()) {
    if (pkartNormalMemberName(memberName(entry)) != wanted) continue;
    if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_hardlink(entry)) continue;
    std::vector<char> bytes = readMember(reader);
    char* text = static_cast<char*>(std::malloc(bytes.size() + 1));
    if (!text) throw pkartError(path + ": out of memory");
    if (!bytes.empty()) std::memcpy(text, bytes.data(), bytes.size());
    text[bytes.size()] = '\0';
    return text;
  }
  throw pkartError(path + ": no member '" + wanted + "'");
}

}  // namespace

int ReadOneFileFromPka(const char* archive, const char* member, char** buffer) {
  if (!buffer) return 0;
  *buffer = nullptr;
  if (!archive || !member) return 0;
  try {
    *buffer = findMember(archive, member);
    return 1;
  } catch (...) {
    // A query: its failure is reported by the result alone.
  }
  return 0;
}

void ReleaseOneFileFromPka(char* buffer) { std::free(buffer); }
