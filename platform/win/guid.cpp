#include "win/guid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

#include "win/fault_injection.h"
#include "win/last_error.h"
#include "win/task_memory.h"

namespace {

bool fillRandom(unsigned char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::getrandom(bytes + done, size - done, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The 16 bytes in the order of the text: Data1..Data3 read as big-endian
// numbers, so the text shows each bit where the layout of the text puts it.
GUID guidFromBytes(const unsigned char (&bytes)[16]) {
  GUID guid{};
  guid.Data1 = (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
               (std::uint32_t(bytes[2]) << 8) | bytes[3];
  guid.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  guid.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  std::memcpy(guid.Data4, bytes + 8, 8);
  return guid;
}

constexpr int kBracedLength = 38;

void writeBraced(const GUID& g, OLECHAR* out) {
  static const char digits[] = "0123456789ABCDEF";
  int at = 0;
  auto hex = [&](unsigned long value, int count) {
    for (int shift = (count - 1) * 4; shift >= 0; shift -= 4) out[at++] = digits[(value >> shift) & 0xF];
  };
  out[at++] = u'{';
  hex(g.Data1, 8);
  out[at++] = u'-';
  hex(g.Data2, 4);
  out[at++] = u'-';
  hex(g.Data3, 4);
  out[at++] = u'-';
  hex(g.Data4[0], 2);
  hex(g.Data4[1], 2);
  out[at++] = u'-';
  for (int i = 2; i < 8; ++i) hex(g.Data4[i], 2);
  out[at++] = u'}';
  out[at] = 0;
}

}  // namespace

extern "C" HRESULT CoCreateGuid(GUID* guid) {
  if (winInjectedFailure("CoCreateGuid")) return static_cast<HRESULT>(GetLastError());
  if (!guid) return E_INVALIDARG;
  unsigned char bytes[16];
  if (!fillRandom(bytes, sizeof bytes)) return E_FAIL;
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  *guid = guidFromBytes(bytes);
  return S_OK;
}

extern "C" int StringFromGUID2(const GUID* guid, LPOLESTR text, int max) {
  if (!guid || !text || max < kBracedLength + 1) return 0;
  writeBraced(*guid, text);
  return kBracedLength + 1;
}

extern "C" HRESULT StringFromCLSID(const CLSID* clsid, LPOLESTR* text) {
  if (!clsid || !text) return E_INVALIDARG;
  auto block = static_cast<OLECHAR*>(CoTaskMemAlloc((kBracedLength + 1) * sizeof(OLECHAR)));
  if (!block) return E_OUTOFMEMORY;
  writeBraced(*clsid, block);
  *text = block;
  return S_OK;
}

std::string winBracedGuidText(const GUID& guid) {
  OLECHAR wide[kBracedLength + 1];
  writeBraced(guid, wide);
  return std::string(wide, wide + kBracedLength);
}

bool winParseBracedGuid(const std::string& text, GUID& guid) {
  if (text.size() != kBracedLength || text.front() != '{' || text.back() != '}') return false;
  unsigned char bytes[16];
  std::size_t at = 1;
  for (int i = 0; i < 16; ++i) {
    if (at == 9 || at == 14 || at == 19 || at == 24) {
      if (text[at++] != '-') return false;
    }
    int value = 0;
    for (int k = 0; k < 2; ++k) {
      const char c = text[at++];
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return false;
      value = value * 16 + digit;
    }
    bytes[i] = static_cast<unsigned char>(value);
  }
  guid = guidFromBytes(bytes);
  return true;
}

bool winSameGuid(const GUID& a, const GUID& b) {
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         std::memcmp(a.Data4, b.Data4, 8) == 0;
}
