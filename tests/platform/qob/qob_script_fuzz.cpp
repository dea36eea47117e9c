// Any byte sequence either parses or fails with a parse error; nothing else
// (a crash, a hang, another exception) is acceptable.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qob/script_error.h"
#include "qob/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    qob::script::parseProgram(text);
  } catch (const qob::script::ParseError&) {
  }
  return 0;
}
