// Writing identifiers as text.
#include <cstring>
#include <string>

#include "comreg/guid_text.h"
#include "core/boundary.h"
#include "win/guid.h"
#include "zanqob/guid.h"

namespace {

// A length of 0 or less writes nothing; a positive one is the byte limit.
void writeBraced(const std::string& text, char* buffer, std::int32_t length) {
  if (length <= 0) return;
  const std::size_t limit = static_cast<std::size_t>(length);
  std::memcpy(buffer, text.c_str(), limit < text.size() + 1 ? limit : text.size() + 1);
}

}  // namespace

const char* zanGenerateGUID(char* buffer, std::uint32_t length) {
  if (!buffer) return nullptr;
  GUID guid{};
  if (FAILED(CoCreateGuid(&guid))) return nullptr;
  OLECHAR wide[zan::kBracedGuidLength + 1];
  const int written = StringFromGUID2(&guid, wide, static_cast<int>(zan::kBracedGuidLength + 1));
  if (written <= 0 || length < static_cast<std::uint32_t>(written)) return nullptr;
  zan::narrowAscii(wide, buffer, length);
  // Drop the braces: the text moves one place left and loses its last one.
  std::memmove(buffer, buffer + 1, zan::kBracedGuidLength);
  buffer[zan::kBracedGuidLength - 2] = '\0';
  return buffer;
}

extern "C" void zanCLSIDtochar(const CLSID* clsid, char* buffer, std::int32_t length) noexcept {
  if (!clsid || !buffer) return;
  // No way to report that the text could not be made: nothing is written.
  zan::guardedVoid([&] { writeBraced(zan::bracedClsidText(*clsid), buffer, length); });
}

extern "C" void zanGUIDtochar(const GUID* guid, char* buffer, std::int32_t length) noexcept {
  if (!guid || !buffer) return;
  zan::guardedVoid([&] { writeBraced(zan::bracedGuidText(*guid), buffer, length); });
}
