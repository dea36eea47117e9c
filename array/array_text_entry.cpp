// The printed form of a native array as a text the host frees with
// zancppFreeString.
#include <cstring>
#include <string>

#include "array/array_to_string.h"
#include "array/entry_frame.h"
#include "win/task_memory.h"
#include "zanqob/array_calls.h"

extern "C" ZANQOB_API int zancppArrayToString(const ryArray* array, char** out) noexcept {
  return zan::arrayEntry(out, [array] {
    if (!array) throw NullPointerException("Invalid input");
    std::string text;
    array_to_string(array, text);
    auto* copy = static_cast<char*>(CoTaskMemAlloc(text.size() + 1));
    if (!copy) throw MemoryException();
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
  });
}
