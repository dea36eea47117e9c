#include "core/instances/instance_path_list.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/message_ids.h"
#include "fsvc/canonical_path.h"
#include "fsvc/path_tests.h"
#include "kit/allocator.h"
#include "paths/path_functions.h"
#include "zanqob/messages.h"
#include "zanqob/path_macros.h"

namespace {

// Bytes of the buffer for a canonical path.
constexpr std::size_t kCanonicalBufferSize = 2562;

std::string canonicalOrSame(const std::string& path) {
  char buffer[kCanonicalBufferSize];
  if (!fsCanonicalizePath(buffer, sizeof buffer, path.c_str(), path.size())) return path;
  std::string canonical(buffer);
  std::replace(canonical.begin(), canonical.end(), '/', '\\');
  return canonical;
}

// The text after the last '.' of the last component; a '.' that opens the
// component does not count.
bool hasJarExtension(const std::string& path) {
  const std::size_t start = path.rfind('\\') == std::string::npos ? 0 : path.rfind('\\') + 1;
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot <= start) return false;
  return path.compare(dot + 1, std::string::npos, "jar") == 0;
}

// The absolute, canonical form of the entry without its trailing separator.
std::string resolveEntry(const fsPathString& componentDir, const char* entry) {
  fsPathString path(entry);
  zanRuntimePathMacros::getInstance()->expand(path);
  std::string text = canonicalOrSame(zanResolvePath(path, componentDir.str()).str());
  if (!text.empty() && text.back() == '\\' && !fsIsRootDir(text.c_str())) text.pop_back();
  return text;
}

bool keepEntry(const std::string& path, bool jarMode) {
  if (!fsFileOrDirExists(path.c_str())) return false;
  if (fsIsDirectory(path.c_str())) return true;
  if (jarMode && hasJarExtension(path)) return true;
  zanPrintErrorMsg(ZANQOB_BAD_FILE_FOR_PATH, path.c_str());
  return false;
}

char* copyText(const std::string& text) {
  char* copy = static_cast<char*>(ktCalloc(text.size() + 1, 1));
  if (copy) std::memcpy(copy, text.data(), text.size());
  return copy;
}

}  // namespace

void zanFreeComponentPathList(char** list) {
  if (!list) return;
  for (char** p = list; *p; ++p) ktFree(*p);
  ktFree(list);
}

bool zanBuildComponentPathList(const fsPathString& componentDir, const char* const* entries,
                               std::int32_t count, char*** list, std::uint32_t* kept,
                               bool jarMode) {
  if (!list || !kept) return false;
  // A list the record does not hold is empty, whatever its count says.
  const std::int32_t n = entries && count > 0 ? count : 0;
  zanComponentPathListPtr made(
      static_cast<char**>(ktCalloc(static_cast<std::size_t>(n) + 1, sizeof(char*))));
  if (!made) return false;
  std::uint32_t next = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    if (!entries[i]) continue;
    const std::string path = resolveEntry(componentDir, entries[i]);
    if (!keepEntry(path, jarMode)) continue;
    char* copy = copyText(path);
    if (!copy) return false;
    made.get()[next++] = copy;
  }
  *list = made.release();
  *kept = next;
  return true;
}
