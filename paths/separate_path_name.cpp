/*
 * Writes the directory part of a path into a caller's buffer, cutting the canonical text at its
 * last separator.
 */
#include <cstring>
#include <string>

#include "core/boundary.h"
#include "fsvc/canonical_path.h"
#include "paths/path_string.h"
#include "zanqob/file_utilities.h"

namespace {

std::string directoryPart(const char* path) {
  const fsPathString normalised(path);
  char buffer[2562];
  const char* canonical = fsCanonicalizePath(buffer, sizeof buffer, normalised.c_str(), normalised.size());
  const std::string text = canonical ? std::string(canonical) : normalised.str();
  // The canonical text "c:\a\b" gives "c:\a", a bare name gives an empty string, and "\\srv",
  // whose last separator is at 1, is returned whole.
  const auto separator = text.find_last_of("\\/");
  if (separator == std::string::npos) return std::string();
  if (separator == 1 && fsPathCharTraits::isSeparator(text[0])) return text;
  return text.substr(0, separator);
}

}  // namespace

extern "C" ZANQOB_API void separatePathName(const char* path, char* out,
                                            uint64_t outSize) noexcept {
  if (!out || outSize == 0) return;
  // Set first, so a null path or a failure before the copy leaves an empty string.
  out[0] = '\0';
  if (!path) return;
  zan::guardedVoid([&] {
    const std::string directory = directoryPart(path);
    // Longer results are cut to leave room for the NUL: "c:\a" with outSize 4 becomes "c:\".
    const std::size_t n = directory.size() < outSize - 1 ? directory.size() : static_cast<std::size_t>(outSize - 1);
    std::memcpy(out, directory.data(), n);
    out[n] = '\0';
  });
}
