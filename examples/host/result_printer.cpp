#include "result_printer.h"

#include <cstddef>
#include <iomanip>

#include "ry/data.h"
#include "ry/memory.h"
#include "ry/query.h"
#include "ry/strings.h"

namespace {

void printNumbers(std::ostream& out, const ryArray* value) {
  const std::size_t rows = ryGetM(value);
  const std::size_t cols = ryGetN(value);
  const double* data = ryGetPr(value);
  const bool matrix = rows * cols != 1;
  if (matrix) out << '[';
  for (std::size_t r = 0; r < rows; ++r) {
    if (r > 0) out << "; ";
    for (std::size_t c = 0; c < cols; ++c) {
      if (c > 0) out << ' ';
      out << std::setprecision(15) << data[r + c * rows];
    }
  }
  if (matrix) out << ']';
}

void printLogicals(std::ostream& out, const ryArray* value) {
  const std::size_t n = ryGetNumberOfElements(value);
  const ryLogical* data = ryGetLogicals(value);
  for (std::size_t i = 0; i < n; ++i) out << (i > 0 ? " " : "") << (data[i] ? "true" : "false");
}

void printText(std::ostream& out, const ryArray* value) {
  char* text = ryArrayToString(value);
  out << '\'' << (text ? text : "") << '\'';
  ryFree(text);
}

}  // namespace

void printResult(std::ostream& out, const std::string& name, const ryArray* value) {
  out << name << " = ";
  if (!value) {
    out << "(no value)";
  } else if (ryIsDouble(value) && !ryIsComplex(value) && !ryIsSparse(value)) {
    printNumbers(out, value);
  } else if (ryIsLogical(value) && !ryIsSparse(value)) {
    printLogicals(out, value);
  } else if (ryIsChar(value)) {
    printText(out, value);
  } else {
    out << '<' << ryGetClassName(value) << ' ' << ryGetM(value) << 'x' << ryGetN(value) << '>';
  }
  out << '\n';
}
