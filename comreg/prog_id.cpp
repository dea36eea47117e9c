#include "comreg/prog_id.h"

#include <strings.h>

#include <cstring>

#include "win/registry.h"

namespace zan {

bool isUsableProgId(const char* progId) {
  if (!progId || !*progId || std::strlen(progId) > WIN_REG_MAX_KEY_NAME) return false;
  for (const char* p = progId; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == '\\' || c < 0x20 || c == 0x7F) return false;
  }
  static const char* const rootKeys[] = {"CLSID", "TypeLib", "Interface", "Component Categories"};
  for (const char* root : rootKeys) {
    if (::strcasecmp(progId, root) == 0) return false;
  }
  return true;
}

}  // namespace zan
