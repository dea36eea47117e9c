// Operators, transposition, gathering and concatenation over native arrays.

#include <cmath>
#include <cstring>

#include "qob/script_error.h"
#include "qob/script_interp.h"
#include "ry/ry.h"

namespace qob::script {
namespace {

[[noreturn]] void dimensionsDisagree() {
  throw ScriptError("ZELCOR:dimagree", "Matrix dimensions must agree.");
}

}  // namespace

Value makeBlank(ryClassID cls, size_t r, size_t c) {
  size_t dims[2] = {r, c};
  switch (cls) {
    case ryCELL_CLASS:
      return Value(ryCreateCellMatrix_730(r, c));
    case ryCHAR_CLASS:
      return Value(ryCreateCharArray_730(2, dims));
    case ryLOGICAL_CLASS:
      return Value(ryCreateLogicalMatrix_730(r, c));
    case rySTRUCT_CLASS:
    case ryFUNCTION_CLASS:
    case ryOPAQUE_CLASS:
    case ryOBJECT_CLASS:
      throw ScriptError("ZELCOR:unsupported", "Arrays of this class cannot be indexed or joined here.");
    default:
      return Value(ryCreateNumericMatrix_730(r, c, cls, ryREAL));
  }
}

namespace {

double applyBinary(const std::string& op, double x, double y) {
  if (op == "+") return x + y;
  if (op == "-") return x - y;
  if (op == "*" || op == ".*") return x * y;
  if (op == "/" || op == "./") return x / y;
  if (op == "\\") return y / x;
  if (op == "^" || op == ".^") return std::pow(x, y);
  if (op == "==") return x == y;
  if (op == "~=") return x != y;
  if (op == "<") return x < y;
  if (op == "<=") return x <= y;
  if (op == ">") return x > y;
  if (op == ">=") return x >= y;
  if (op == "&") return (x != 0) && (y != 0);
  if (op == "|") return (x != 0) || (y != 0);
  throw ScriptError("ZELCOR:unsupported", "Operator '" + op + "' is not supported.");
}

bool isLogicalResult(const std::string& op) {
  return op == "==" || op == "~=" || op == "<" || op == "<=" || op == ">" || op == ">=" ||
         op == "&" || op == "|";
}

Value matrixProduct(const Value& a, const Value& b) {
  size_t m = rows(a), k = cols(a), n = cols(b);
  if (rows(b) != k) {
    throw ScriptError("ZELCOR:innerdim", "Inner matrix dimensions must agree.");
  }
  std::vector<double> x = numbersOf(a), y = numbersOf(b), z(m * n, 0.0);
  for (size_t j = 0; j < n; ++j)
    for (size_t p = 0; p < k; ++p)
      for (size_t i = 0; i < m; ++i) z[i + j * m] += x[i + p * m] * y[p + j * k];
  return fromNumbers(z, m, n);
}

}  // namespace

void copyElement(ryArray* dst, size_t di, const ryArray* src, size_t si) {
  if (ryIsCell(src)) {
    const ryArray* element = ryGetCell_730(src, si);
    ryArray* previous = ryGetCell_730(dst, di);
    rySetCell_730(dst, di, element ? ryCreateSharedDataCopy(element) : nullptr);
    ryDestroyArray(previous);
    return;
  }
  size_t size = ryGetElementSize(src);
  std::memcpy(static_cast<char*>(ryGetData(dst)) + di * size,
              static_cast<const char*>(ryGetData(src)) + si * size, size);
}

Value makeCell(size_t r, size_t c) { return Value(ryCreateCellMatrix_730(r, c)); }

Value makeStruct(const std::vector<std::pair<std::string, Value>>& fields) {
  std::vector<const char*> names;
  for (const auto& f : fields) names.push_back(f.first.c_str());
  Value s(ryCreateStructMatrix_730(1, 1, static_cast<int>(names.size()), names.data()));
  for (size_t i = 0; i < fields.size(); ++i) {
    rySetFieldByNumber_730(s.get(), 0, static_cast<int>(i), fields[i].second.sharedCopy());
  }
  return s;
}

Value unaryOp(const std::string& op, const Value& a) {
  std::vector<double> n = numbersOf(a);
  for (double& d : n) d = op == "-" ? -d : op == "~" ? (d == 0) : d;
  return fromNumbers(n, rows(a), cols(a), op == "~");
}

Value binaryOp(const std::string& op, const Value& a, const Value& b) {
  bool scalarA = numel(a) == 1, scalarB = numel(b) == 1;
  if (op == "*" && !scalarA && !scalarB) return matrixProduct(a, b);
  if ((op == "/" && !scalarB) || (op == "\\" && !scalarA) || (op == "^" && !(scalarA && scalarB))) {
    throw ScriptError("ZELCOR:unsupported",
                      "Operator '" + op + "' is supported here only with a scalar operand.");
  }
  std::vector<double> x = numbersOf(a), y = numbersOf(b);
  size_t r, c;
  if (scalarA) {
    r = rows(b);
    c = cols(b);
  } else {
    r = rows(a);
    c = cols(a);
    if (!scalarB && (rows(b) != r || cols(b) != c)) dimensionsDisagree();
  }
  std::vector<double> z(r * c);
  for (size_t i = 0; i < z.size(); ++i) {
    z[i] = applyBinary(op, scalarA ? x[0] : x[i], scalarB ? y[0] : y[i]);
  }
  return fromNumbers(z, r, c, isLogicalResult(op));
}

Value gather(const Value& base, const std::vector<size_t>& indices, size_t r, size_t c) {
  size_t n = numel(base);
  for (size_t i : indices) {
    if (i >= n) throw ScriptError("ZELCOR:badsubscript", "Index exceeds matrix dimensions.");
  }
  if (ryIsStruct(base.get())) {
    if (n == 1 && r * c == 1) return base;
    throw ScriptError("ZELCOR:unsupported", "Struct arrays cannot be indexed here.");
  }
  if (ryIsComplex(base.get()) || ryIsSparse(base.get())) {
    throw ScriptError("ZELCOR:unsupported", "Complex and sparse values are not supported here.");
  }
  Value out = makeBlank(classOf(base), r, c);
  for (size_t k = 0; k < indices.size(); ++k) copyElement(out.get(), k, base.get(), indices[k]);
  return out;
}

Value transpose(const Value& a) {
  size_t r = rows(a), c = cols(a);
  std::vector<size_t> idx(r * c);
  // Element (j, i) of the result is element (i, j) of a.
  for (size_t i = 0; i < r; ++i)
    for (size_t j = 0; j < c; ++j) idx[j + i * c] = i + j * r;
  return gather(a, idx, c, r);
}

Value concatenate(const Values& parts, bool horizontal) {
  Values kept;
  bool anyCell = false, anyChar = false, allLogical = true;
  for (const Value& v : parts) {
    if (rows(v) == 0 && cols(v) == 0 && !ryIsCell(v.get())) continue;
    anyCell |= ryIsCell(v.get());
    anyChar |= ryIsChar(v.get());
    allLogical &= ryIsLogical(v.get());
    kept.push_back(v);
  }
  if (kept.empty()) return parts.empty() ? makeEmpty() : parts.front();
  if (kept.size() == 1) return kept.front();
  ryClassID cls = anyCell ? ryCELL_CLASS : anyChar ? ryCHAR_CLASS : allLogical ? ryLOGICAL_CLASS : ryDOUBLE_CLASS;
  if (anyCell) {
    for (const Value& v : kept) {
      if (!ryIsCell(v.get())) {
        throw ScriptError("ZELCOR:catenate", "Cannot concatenate a cell with a value that is not a cell.");
      }
    }
  }
  size_t r = 0, c = 0;
  for (Value& v : kept) {
    if (!anyCell) v = convert(v, cls);
    if (horizontal) {
      if (r == 0) r = rows(v);
      if (rows(v) != r) {
        throw ScriptError("ZELCOR:catenate", "Dimensions of matrices being concatenated are not consistent.");
      }
      c += cols(v);
    } else {
      if (c == 0) c = cols(v);
      if (cols(v) != c) {
        throw ScriptError("ZELCOR:catenate", "Dimensions of matrices being concatenated are not consistent.");
      }
      r += rows(v);
    }
  }
  checkSize(r, c);
  Value out = makeBlank(cls, r, c);
  size_t offset = 0;
  for (const Value& v : kept) {
    size_t vr = rows(v), vc = cols(v);
    for (size_t j = 0; j < vc; ++j)
      for (size_t i = 0; i < vr; ++i) {
        size_t dst = horizontal ? i + (offset + j) * r : (offset + i) + j * r;
        copyElement(out.get(), dst, v.get(), i + j * vr);
      }
    offset += horizontal ? vc : vr;
  }
  return out;
}

}  // namespace qob::script
