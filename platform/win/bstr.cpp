// BSTR texts: the length in bytes in the four bytes before the text, and a
// terminator after it.
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "win/oleauto.h"

namespace {
std::atomic<long> liveBstrs{0};
}

extern "C" BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  if (length > (UINT32_MAX - 8) / sizeof(OLECHAR)) return nullptr;
  auto block = static_cast<unsigned char*>(std::malloc(4 + (length + 1) * sizeof(OLECHAR)));
  if (!block) return nullptr;
  const std::uint32_t bytes = length * sizeof(OLECHAR);
  std::memcpy(block, &bytes, 4);
  auto out = reinterpret_cast<OLECHAR*>(block + 4);
  if (text) {
    std::memcpy(out, text, bytes);
  } else {
    std::memset(out, 0, bytes);
  }
  out[length] = 0;
  ++liveBstrs;
  return out;
}

extern "C" BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  UINT length = 0;
  while (text[length]) ++length;
  return SysAllocStringLen(text, length);
}

extern "C" void SysFreeString(BSTR text) {
  if (!text) return;
  --liveBstrs;
  std::free(reinterpret_cast<unsigned char*>(text) - 4);
}

extern "C" UINT SysStringLen(BSTR text) {
  if (!text) return 0;
  std::uint32_t bytes = 0;
  std::memcpy(&bytes, reinterpret_cast<unsigned char*>(text) - 4, 4);
  return bytes / sizeof(OLECHAR);
}

extern "C" long winLiveBstrCount(void) { return liveBstrs.load(); }
