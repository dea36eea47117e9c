// Serialised forms from outside through the reader: it must never read past
// the input or leak, and whatever it accepts must serialise back to a form
// that reads as the same array.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ry/ry.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

struct Form {
  explicit Form(const ryArray* a) : array(rySerialize(a)) {}
  ~Form() { ryDestroyArray(array); }
  const void* bytes() const { return ryGetData(array); }
  size_t size() const { return ryGetN(array); }
  bool same(const Form& other) const {
    return size() == other.size() && std::memcmp(bytes(), other.bytes(), size()) == 0;
  }
  ryArray* array;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ryArray* a = ryDeserialize(data, size);
  if (!a) return 0;
  Form first(a);
  require(first.array != nullptr);
  ryArray* again = ryDeserialize(first.bytes(), first.size());
  require(again != nullptr);
  Form second(again);
  require(second.array != nullptr && second.same(first));
  ryDestroyArray(again);
  ryDestroyArray(a);
  return 0;
}
