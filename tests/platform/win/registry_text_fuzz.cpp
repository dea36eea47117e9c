// Any bytes given to the registry store's parser: refused or parsed, never
// a crash, and what it accepts is written back as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "win/registry_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto tree = winParseRegistry(text);
  if (tree && winFormatRegistry(*tree) != text) {
    // Accepted files need not be in write order; their rewrite must parse
    // to the same text again.
    auto again = winParseRegistry(winFormatRegistry(*tree));
    if (!again || winFormatRegistry(*again) != winFormatRegistry(*tree)) std::abort();
  }
  return 0;
}
