/*
 * Splits member names into checked components and rejoins them in normal form. Both functions
 * share the same checks, but one throws on a refused name and the other returns an empty string.
 */
#include "pkart/member_name.h"

#include <cstring>

#include "pkart/error.h"

namespace {

std::string quoted(const char* name) { return std::string("'") + name + "'"; }

}  // namespace

std::vector<std::string> pkartSplitMemberName(const char* name) {
  if (!name || !*name) throw pkartError("refused a member without a name");
  if (name[0] == '/') throw pkartError("refused member " + quoted(name) + ": absolute name");
  if (std::strchr(name, '\\')) {
    throw pkartError("refused member " + quoted(name) + ": backslash in its name");
  }
  std::vector<std::string> parts;
  const char* p = name;
  while (*p) {
    const char* end = std::strchr(p, '/');
    if (!end) end = p + std::strlen(p);
    std::string part(p, end);
    // Compares the whole component, so "a..b" passes while "a/../b" is refused.
    if (part == "..") {
      throw pkartError("refused member " + quoted(name) + ": its name leaves the target");
    }
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    // Steps over the separator but stays on the terminator, which ends the loop: "a/./b//c/" gives
    // a, b, c.
    p = *end ? end + 1 : end;
  }
  return parts;
}

std::string pkartNormalMemberName(const char* name) {
  try {
    std::string joined;
    for (const std::string& part : pkartSplitMemberName(name)) {
      if (!joined.empty()) joined += '/';
      joined += part;
    }
    return joined;
  } catch (const pkartError&) {
    // "./" also yields empty text, so callers cannot tell it from a refused name.
    return std::string();
  }
}
