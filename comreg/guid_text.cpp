#include "comreg/guid_text.h"

#include <memory>
#include <new>

#include "win/guid.h"
#include "win/task_memory.h"

namespace zan {

void narrowAscii(const OLECHAR* text, char* out, std::size_t limit) {
  for (std::size_t i = 0; i < limit; ++i) {
    out[i] = static_cast<char>(text[i]);
    if (text[i] == 0) return;
  }
}

std::string bracedGuidText(const GUID& guid) {
  OLECHAR wide[kBracedGuidLength + 1];
  char narrow[kBracedGuidLength + 1];
  StringFromGUID2(&guid, wide, static_cast<int>(kBracedGuidLength + 1));
  narrowAscii(wide, narrow, sizeof narrow);
  return narrow;
}

std::string bracedClsidText(const CLSID& clsid) {
  OLECHAR* wide = nullptr;
  if (FAILED(StringFromCLSID(&clsid, &wide))) throw std::bad_alloc();
  std::unique_ptr<OLECHAR, void (*)(void*)> owned(wide, CoTaskMemFree);
  char narrow[kBracedGuidLength + 1];
  narrowAscii(wide, narrow, sizeof narrow);
  return narrow;
}

}  // namespace zan
