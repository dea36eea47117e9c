#include "plservices/array_printing.h"

#include <dlfcn.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "kit/print.h"
#include "kit/utf16.h"
#include "ry/ry.h"

namespace {

void print(const std::string& text) { ktPrintf("%s", text.c_str()); }

template <class... A>
std::string chars(A... args) {
  char text[64];
  auto end = std::to_chars(text, text + sizeof text, args...).ptr;
  return std::string(text, end);
}

// Whole values below 1e15 in full, everything else with five significant
// digits.
std::string numberText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Inf" : "Inf";
  if (v == std::trunc(v) && std::fabs(v) < 1e15)
    return chars(v == 0 ? 0.0 : v, std::chars_format::fixed, 0);
  return chars(v, std::chars_format::general, 5);
}

template <class T>
std::string valueText(const void* data, size_t i) {
  T v = static_cast<const T*>(data)[i];
  if constexpr (std::is_floating_point_v<T>)
    return numberText(static_cast<double>(v));
  else
    return chars(v);
}

std::string valueText(ryClassID id, const void* data, size_t i) {
  switch (id) {
    case ryDOUBLE_CLASS:
      return valueText<double>(data, i);
    case rySINGLE_CLASS:
      return valueText<float>(data, i);
    case ryINT8_CLASS:
      return valueText<int8_t>(data, i);
    case ryUINT8_CLASS:
      return valueText<uint8_t>(data, i);
    case ryINT16_CLASS:
      return valueText<int16_t>(data, i);
    case ryUINT16_CLASS:
      return valueText<uint16_t>(data, i);
    case ryINT32_CLASS:
      return valueText<int32_t>(data, i);
    case ryUINT32_CLASS:
      return valueText<uint32_t>(data, i);
    case ryINT64_CLASS:
      return valueText<int64_t>(data, i);
    case ryUINT64_CLASS:
      return valueText<uint64_t>(data, i);
    case ryLOGICAL_CLASS:
      return static_cast<const ryLogical*>(data)[i] ? "1" : "0";
    default:
      return "?";
  }
}

// "a + bi" or "a - bi"; the sign of a negative zero imaginary part shows.
std::string complexText(ryClassID id, const void* re, const void* im, size_t i) {
  std::string b = valueText(id, im, i);
  bool negative = b[0] == '-';
  if (id == ryDOUBLE_CLASS || id == rySINGLE_CLASS) {
    double v =
        id == ryDOUBLE_CLASS ? static_cast<const double*>(im)[i] : static_cast<const float*>(im)[i];
    negative = std::signbit(v) && !std::isnan(v);
  }
  if (negative) b.erase(0, 1);
  return valueText(id, re, i) + (negative ? " - " : " + ") + b + "i";
}

std::string elementText(const ryArray* a, size_t i) {
  ryClassID id = ryGetClassID(a);
  const void* im = ryGetImagData(a);
  return im ? complexText(id, ryGetData(a), im, i) : valueText(id, ryGetData(a), i);
}

std::string dimsText(const ryArray* a) {
  const size_t* d = ryGetDimensions_730(a);
  std::string text;
  for (size_t k = 0; k < ryGetNumberOfDimensions_730(a); ++k) text += (k ? "x" : "") + chars(d[k]);
  return text;
}

std::string briefText(const ryArray* a) {
  if (!a) return "[]";
  return "[" + dimsText(a) + " " + ryGetClassName(a) + "]";
}

std::string utf8(const ryChar* units, size_t n) {
  size_t needed = 0;
  if (utf16_to_lcp_n(nullptr, &needed, units, n) != 0) return std::string();
  std::string text(needed, '\0');
  size_t capacity = needed;
  utf16_to_lcp_n(text.data(), &capacity, units, n);
  return text;
}

// One line per row of m x n entries stored column by column, each column
// right-aligned to its widest entry.
void printTable(const std::vector<std::string>& entries, size_t m, size_t n) {
  std::vector<size_t> widths(n, 0);
  for (size_t c = 0; c < n; ++c)
    for (size_t r = 0; r < m; ++r) widths[c] = std::max(widths[c], entries[r + m * c].size());
  for (size_t r = 0; r < m; ++r) {
    std::string line;
    for (size_t c = 0; c < n; ++c) {
      const std::string& e = entries[r + m * c];
      line += std::string(3 + widths[c] - e.size(), ' ') + e;
    }
    print(line + "\n");
  }
}

void printCharPage(const ryChar* chars16, size_t m, size_t n) {
  std::vector<ryChar> row(n);
  for (size_t r = 0; r < m; ++r) {
    for (size_t c = 0; c < n; ++c) row[c] = chars16[r + m * c];
    print(utf8(row.data(), n) + "\n");
  }
}

// The m x n page starting at element `first`.
void printPage(const ryArray* a, size_t first, size_t m, size_t n) {
  ryClassID id = ryGetClassID(a);
  if (id == ryCHAR_CLASS) return printCharPage(ryGetChars(a) + first, m, n);
  std::vector<std::string> entries(m * n);
  for (size_t k = 0; k < m * n; ++k)
    entries[k] =
        id == ryCELL_CLASS ? briefText(ryGetCell_730(a, first + k)) : elementText(a, first + k);
  printTable(entries, m, n);
}

// "(:,:,i,j...) =" before each page of an array with more than two
// dimensions.
void printPages(const ryArray* a) {
  size_t nd = ryGetNumberOfDimensions_730(a);
  const size_t* d = ryGetDimensions_730(a);
  size_t m = d[0], n = d[1], page = m * n;
  if (nd == 2) return printPage(a, 0, m, n);
  size_t pages = ryGetNumberOfElements(a) / page;
  for (size_t p = 0; p < pages; ++p) {
    std::string header = "(:,:";
    for (size_t k = 2, rest = p; k < nd; rest /= d[k], ++k) header += "," + chars(rest % d[k] + 1);
    print(header + ") =\n");
    printPage(a, p * page, m, n);
    print("\n");
  }
}

void printSparse(const ryArray* a) {
  const size_t* jc = ryGetJc_730(a);
  const size_t* ir = ryGetIr_730(a);
  size_t cols = ryGetN(a);
  if (jc[cols] == 0) return print("  All zero sparse: " + dimsText(a) + "\n");
  for (size_t c = 0; c < cols; ++c)
    for (size_t k = jc[c]; k < jc[c + 1]; ++k)
      print("  (" + chars(ir[k] + 1) + "," + chars(c + 1) + ")  " + elementText(a, k) + "\n");
}

// A field's value on its line: a scalar or a text row in full, anything else
// in brief.
std::string fieldText(const ryArray* v) {
  if (!v || ryIsSparse(v)) return briefText(v);
  if (ryIsChar(v) && ryGetM(v) <= 1) return utf8(ryGetChars(v), ryGetNumberOfElements(v));
  if ((ryIsNumeric(v) || ryIsLogical(v)) && ryGetNumberOfElements(v) == 1) return elementText(v, 0);
  return briefText(v);
}

void printStruct(const ryArray* a) {
  int fields = ryGetNumberOfFields(a);
  if (ryGetNumberOfElements(a) != 1) {
    print("  " + dimsText(a) + " struct array with fields:\n");
    for (int f = 0; f < fields; ++f)
      print(std::string("    ") + ryGetFieldNameByNumber(a, f) + "\n");
    return;
  }
  if (fields == 0) return print("  struct with no fields\n");
  for (int f = 0; f < fields; ++f)
    print(std::string("    ") + ryGetFieldNameByNumber(a, f) + ": " +
          fieldText(ryGetFieldByNumber_730(a, 0, f)) + "\n");
}

std::string handleName(const ryArray* a) {
  const char* name = ryGetFunctionHandleName(a);
  if (name && *name) return name;
  Dl_info info;
  ryGatewayFunction fn = ryGetFunctionHandleFunction(a);
  if (fn && dladdr(reinterpret_cast<void*>(fn), &info) && info.dli_sname) return info.dli_sname;
  return "<anonymous>";
}

void printArray(const ryArray* a) {
  ryClassID id = ryGetClassID(a);
  if (id == ryFUNCTION_CLASS && ryGetNumberOfElements(a) == 1)
    return print("  @" + handleName(a) + "\n");
  if (ryIsEmpty(a)) return print("  []\n");
  if (ryIsSparse(a)) return printSparse(a);
  if (id == rySTRUCT_CLASS) return printStruct(a);
  bool printable =
      id == ryCELL_CLASS || id == ryCHAR_CLASS || id == ryLOGICAL_CLASS || ryIsNumeric(a);
  if (!printable) return print("  " + briefText(a) + "\n");
  printPages(a);
}

}  // namespace

extern "C" void ioPrintArray(const char* name, const ryArray* array) {
  if (!array) return;
  try {
    if (name) print(std::string(name) + " =\n");
    printArray(array);
  } catch (...) {
    // Out of memory while building a line: what was printed stays.
  }
}
