#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/boundary.h"
#include "core/stack_trace.h"
#include "kit/allocator.h"
#include "core/string_array.h"
#include "qob/instance.h"
#include "ry/ry.h"
#include "zanqob/instance.h"

namespace {

// Only texts and numbers have a form of their own; no element is read that
// the value does not have.
std::string valueText(const ryArray* value) {
  if (!value || ryGetNumberOfElements(value) == 0) return "[]";
  if (ryIsChar(value)) {
    char* text = ryArrayToString(value);
    std::string out = text ? text : "";
    ryFree(text);
    return out;
  }
  if (ryGetClassID(value) == ryDOUBLE_CLASS) {
    const double number = ryGetPr(value)[0];
    const int length = std::snprintf(nullptr, 0, "at %.0f", number);
    std::string out(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(&out[0], out.size() + 1, "at %.0f", number);
    return out;
  }
  return std::string("<") + ryGetClassName(value) + ">";
}

}  // namespace

std::string zanStackFrameLine(const ryArray* stack, std::size_t frame) {
  const int fields = ryGetNumberOfFields(stack);
  std::string line;
  for (int f = 0; f < fields; ++f) {
    line += ryGetFieldNameByNumber(stack, f);
    line += ' ';
    line += valueText(ryGetFieldByNumber_730(stack, frame, f));
    line += ',';
  }
  if (!line.empty()) line.back() = '.';
  return line;
}

namespace {

char* allocatedCopy(const std::string& text) {
  char* copy = static_cast<char*>(ktMalloc(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

int stackTrace(qobInstance* instance, char*** out) {
  if (!out || !instance) return 0;
  const qobErrorState* state = instance->GetErrorState();
  if (!state) return 0;
  const ryArray* stack = state->stack();
  if (!stack || !ryIsStruct(stack)) return 0;
  const std::size_t n = ryGetNumberOfElements(stack);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < n; ++i) lines.push_back(zanStackFrameLine(stack, i));
  char** array = static_cast<char**>(ktMalloc(n * sizeof(char*)));
  if (!array) return 0;
  for (std::size_t i = 0; i < n; ++i) {
    array[i] = allocatedCopy(lines[i]);
    if (!array[i]) {
      freeStringArray(array, i);
      if (i == 0) ktFree(array);
      return 0;
    }
  }
  *out = array;
  return static_cast<int>(n);
}

}  // namespace

extern "C" ZANQOB_API int zanGetStackTrace(qobInstance* instance, char*** frames) noexcept {
  return zan::guarded(0, [&] { return stackTrace(instance, frames); });
}

extern "C" ZANQOB_API bool zanFreeStackTrace(char*** frames, int count) noexcept {
  if (!frames || count < 0) return false;
  return freeStringArray(*frames, static_cast<std::size_t>(count));
}
