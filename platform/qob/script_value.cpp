#include "qob/script_value.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "qob/script_error.h"
#include "ry/ry.h"

namespace qob::script {
namespace {

ryArray* checked(ryArray* a) {
  if (!a) throw ScriptError("ZELCOR:nomem", "Out of memory.");
  return a;
}

}  // namespace

Value::Value(ryArray* array) : a_(checked(array)) {}
Value::Value(const Value& other) : a_(other.a_ ? checked(ryCreateSharedDataCopy(other.a_)) : nullptr) {}
Value::~Value() { ryDestroyArray(a_); }

ryArray* Value::sharedCopy() const { return a_ ? checked(ryCreateSharedDataCopy(a_)) : nullptr; }

void checkSize(size_t r, size_t c) {
  if (r != 0 && c > kMaxElements / r) {
    throw ScriptError("ZELCOR:nomem", "Maximum variable size allowed by the program is exceeded.");
  }
}

Value makeDouble(double value) { return Value(ryCreateDoubleScalar(value)); }
Value makeLogical(bool value) { return Value(ryCreateLogicalScalar(value ? 1 : 0)); }
Value makeString(const std::string& text) {
  return Value(ryCreateStringFromNChars_730(text.data(), text.size()));
}
Value makeDoubleMatrix(size_t r, size_t c) { return Value(ryCreateDoubleMatrix(r, c, ryREAL)); }
Value makeEmpty() { return makeDoubleMatrix(0, 0); }

size_t rows(const Value& v) { return ryGetM(v.get()); }
size_t cols(const Value& v) { return ryGetN(v.get()); }
size_t numel(const Value& v) { return ryGetNumberOfElements(v.get()); }
ryClassID classOf(const Value& v) { return ryGetClassID(v.get()); }

bool isText(const Value& v) { return ryIsChar(v.get()); }

std::string textOf(const Value& v, const char* what) {
  if (!ryIsChar(v.get())) {
    throw ScriptError("ZELCOR:invalidInput", std::string(what) + " must be a string.");
  }
  char* text = ryArrayToString(v.get());
  if (!text) throw ScriptError("ZELCOR:nomem", "Out of memory.");
  std::string out(text);
  ryFree(text);
  return out;
}

std::vector<double> numbersOf(const Value& v) {
  const ryArray* a = v.get();
  size_t n = ryGetNumberOfElements(a);
  std::vector<double> out(n);
  if (n == 0) return out;
  if (ryIsComplex(a) || ryIsSparse(a)) {
    throw ScriptError("ZELCOR:unsupported", "Complex and sparse values are not supported here.");
  }
  void* data = ryGetData(a);
  switch (ryGetClassID(a)) {
#define QOB_COPY(cls, type)                                               \
  case cls:                                                               \
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<double>(static_cast<type*>(data)[i]); \
    break;
    QOB_COPY(ryDOUBLE_CLASS, double)
    QOB_COPY(rySINGLE_CLASS, float)
    QOB_COPY(ryLOGICAL_CLASS, ryLogical)
    QOB_COPY(ryCHAR_CLASS, ryChar)
    QOB_COPY(ryINT8_CLASS, int8_t)
    QOB_COPY(ryUINT8_CLASS, uint8_t)
    QOB_COPY(ryINT16_CLASS, int16_t)
    QOB_COPY(ryUINT16_CLASS, uint16_t)
    QOB_COPY(ryINT32_CLASS, int32_t)
    QOB_COPY(ryUINT32_CLASS, uint32_t)
    QOB_COPY(ryINT64_CLASS, int64_t)
    QOB_COPY(ryUINT64_CLASS, uint64_t)
#undef QOB_COPY
    default:
      throw ScriptError("ZELCOR:invalidType",
                        std::string("A value of class ") + ryGetClassName(a) +
                            " cannot be used as a number.");
  }
  if (ryGetClassID(a) == ryLOGICAL_CLASS) {
    for (double& d : out) d = d != 0 ? 1 : 0;
  }
  return out;
}

double scalarOf(const Value& v, const char* what) {
  if (numel(v) != 1) throw ScriptError("ZELCOR:invalidInput", std::string(what) + " must be a scalar.");
  return numbersOf(v)[0];
}

bool truthOf(const Value& v) {
  if (numel(v) == 0) return false;
  for (double d : numbersOf(v)) {
    if (std::isnan(d)) throw ScriptError("ZELCOR:nanToLogical", "NaN's cannot be converted to logicals.");
    if (d == 0) return false;
  }
  return true;
}

Value fromNumbers(const std::vector<double>& numbers, size_t r, size_t c, bool logical) {
  if (logical) {
    Value out(ryCreateLogicalMatrix_730(r, c));
    ryLogical* data = ryGetLogicals(out.get());
    for (size_t i = 0; i < numbers.size() && i < r * c; ++i) data[i] = numbers[i] != 0 ? 1 : 0;
    return out;
  }
  Value out = makeDoubleMatrix(r, c);
  if (!numbers.empty()) std::memcpy(ryGetPr(out.get()), numbers.data(), sizeof(double) * std::min(numbers.size(), r * c));
  return out;
}

Value convert(const Value& v, ryClassID to) {
  if (classOf(v) == to) return v;
  std::vector<double> n = numbersOf(v);
  size_t r = rows(v), c = cols(v);
  if (to == ryCHAR_CLASS) {
    size_t dims[2] = {r, c};
    Value out(ryCreateCharArray_730(2, dims));
    ryChar* data = ryGetChars(out.get());
    for (size_t i = 0; i < n.size(); ++i) data[i] = static_cast<ryChar>(n[i]);
    return out;
  }
  return fromNumbers(n, r, c, to == ryLOGICAL_CLASS);
}

std::string formatNumber(double value) {
  char buf[64];
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Inf" : "-Inf";
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", value);
  } else {
    int digits = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 5;
    digits = std::max(5, std::min(digits, 17));
    std::snprintf(buf, sizeof buf, "%.*g", digits, value);
  }
  return buf;
}

std::string displayText(const Value& v) {
  const ryArray* a = v.get();
  if (!a) return "\n";
  size_t r = ryGetM(a), c = ryGetN(a);
  switch (ryGetClassID(a)) {
    case ryCHAR_CLASS:
      if (r <= 1) return textOf(v, "text") + "\n";
      break;
    case ryCELL_CLASS:
    case rySTRUCT_CLASS:
    case ryFUNCTION_CLASS:
      return "[" + std::to_string(r) + "x" + std::to_string(c) + " " + ryGetClassName(a) + "]\n";
    default:
      break;
  }
  if (r * c == 0) return "\n";
  std::vector<double> n = numbersOf(v);
  std::string out;
  for (size_t i = 0; i < r; ++i) {
    for (size_t j = 0; j < c; ++j) out += (j ? "  " : "") + formatNumber(n[i + j * r]);
    out += "\n";
  }
  return out;
}

}  // namespace qob::script
