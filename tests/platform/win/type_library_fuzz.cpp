// Any bytes given to the type-library reader: refused or read, never a
// crash or a read past the input; what it reads is written back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "win/type_library_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  winTypeLibraryModel library;
  if (winParseTypeLibrary(text, library) && winFormatTypeLibrary(library) != text) std::abort();
  return 0;
}
