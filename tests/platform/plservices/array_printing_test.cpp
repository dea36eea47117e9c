#include "plservices/array_printing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "support/error_collector.h"
#include "support/native_array_fixture.h"

namespace {

// What ioPrintArray prints, captured from the utility library's printing.
std::string printed(const char* name, const ryArray* a) {
  zantest::ErrorCollector output;
  ioPrintArray(name, a);
  return output.text;
}

NativeArray doubles(size_t m, size_t n, std::vector<double> re, std::vector<double> im = {}) {
  NativeArray a(ryCreateDoubleMatrix(m, n, im.empty() ? ryREAL : ryCOMPLEX));
  std::copy(re.begin(), re.end(), ryGetPr(a.get()));
  std::copy(im.begin(), im.end(), ryGetPi(a.get()));
  return a;
}

template <class T>
NativeArray numbers(ryClassID id, size_t m, size_t n, std::vector<T> v) {
  NativeArray a(ryCreateNumericMatrix_730(m, n, id, ryREAL));
  std::copy(v.begin(), v.end(), static_cast<T*>(ryGetData(a.get())));
  return a;
}

void gateway(int, ryArray**, int, const ryArray**) {}

struct Case {
  const char* rule;
  std::function<NativeArray()> make;
  const char* text;
};

class ArrayPrinting : public NativeArrayTest {};

TEST_F(ArrayPrinting, OneRowPerRule) {
  const double inf = std::numeric_limits<double>::infinity();
  ryFunctionHandleTable table{nullptr, nullptr, [](const void*) { return true; },
                              [](const void*) { return "twice"; },
                              [](const void*) -> void* { return nullptr; }};
  ASSERT_TRUE(ryFunctionHandleRegistration(&table));
  size_t pageDims[] = {1, 2, 2};
  const Case cases[] = {
      {"whole scalar", [] { return doubles(1, 1, {5}); }, "   5\n"},
      {"negative zero", [] { return doubles(1, 1, {-0.0}); }, "   0\n"},
      {"fraction", [] { return doubles(1, 1, {1.0 / 3}); }, "   0.33333\n"},
      {"small and large",
       [] {
         return doubles(1, 2, {1.5e-7, 1e20});
       },
       "   1.5e-07   1e+20\n"},
      {"right-aligned columns",
       [] {
         return doubles(2, 2, {1, 100, -2.5, 3});
       },
       "     1   -2.5\n   100      3\n"},
      {"special values",
       [&] {
         return doubles(1, 3, {NAN, inf, -inf});
       },
       "   NaN   Inf   -Inf\n"},
      {"complex",
       [] {
         return doubles(1, 2, {1, 0.5}, {2, -3});
       },
       "   1 + 2i   0.5 - 3i\n"},
      {"int8 and its limits",
       [] {
         return numbers<int8_t>(ryINT8_CLASS, 1, 2, {-128, 127});
       },
       "   -128   127\n"},
      {"uint64 in full",
       [] { return numbers<uint64_t>(ryUINT64_CLASS, 1, 1, {18446744073709551615ull}); },
       "   18446744073709551615\n"},
      {"single",
       [] {
         return numbers<float>(rySINGLE_CLASS, 1, 2, {2, 0.25f});
       },
       "   2   0.25\n"},
      {"logical",
       [] {
         NativeArray a(ryCreateLogicalMatrix_730(1, 3));
         ryGetLogicals(a.get())[0] = 1;
         ryGetLogicals(a.get())[2] = 7;
         return a;
       },
       "   1   0   1\n"},
      {"char rows as UTF-8",
       [] {
         const char* rows[] = {"caf\xC3\xA9", "\xE4\xB8\xAD"};
         return NativeArray(ryCreateCharMatrixFromStrings_730(2, rows));
       },
       "caf\xC3\xA9\n\xE4\xB8\xAD   \n"},
      {"cell elements",
       [] {
         NativeArray c(ryCreateCellMatrix_730(1, 2));
         rySetCell_730(c.get(), 0, ryCreateDoubleMatrix(2, 3, ryREAL));
         return c;
       },
       "   [2x3 double]   []\n"},
      {"struct fields",
       [] {
         const char* names[] = {"n", "s", "m"};
         NativeArray s(ryCreateStructMatrix_730(1, 1, 3, names));
         rySetField_730(s.get(), 0, "n", ryCreateDoubleScalar(4));
         rySetField_730(s.get(), 0, "s", ryCreateString("hi"));
         rySetField_730(s.get(), 0, "m", ryCreateCellMatrix_730(1, 2));
         return s;
       },
       "    n: 4\n    s: hi\n    m: [1x2 cell]\n"},
      {"struct array",
       [] {
         const char* names[] = {"a", "b"};
         return NativeArray(ryCreateStructMatrix_730(1, 2, 2, names));
       },
       "  1x2 struct array with fields:\n    a\n    b\n"},
      {"pages",
       [&] {
         NativeArray a(ryCreateNumericArray_730(3, pageDims, ryDOUBLE_CLASS, ryREAL));
         double v[] = {1, 2, 3, 4};
         std::copy(v, v + 4, ryGetPr(a.get()));
         return a;
       },
       "(:,:,1) =\n   1   2\n\n(:,:,2) =\n   3   4\n\n"},
      {"sparse",
       [] {
         NativeArray a(ryCreateSparse_730(3, 2, 2, ryREAL));
         size_t jc[] = {0, 1, 2};
         size_t ir[] = {2, 0};
         std::copy(jc, jc + 3, ryGetJc_730(a.get()));
         std::copy(ir, ir + 2, ryGetIr_730(a.get()));
         ryGetPr(a.get())[0] = 5;
         ryGetPr(a.get())[1] = -0.5;
         return a;
       },
       "  (3,1)  5\n  (1,2)  -0.5\n"},
      {"all-zero sparse", [] { return NativeArray(ryCreateSparse_730(3, 4, 1, ryREAL)); },
       "  All zero sparse: 3x4\n"},
      {"function handle", [] { return NativeArray(ryCreateSimpleFunctionHandle(gateway)); },
       "  @twice\n"},
      {"empty", [] { return doubles(0, 3, {}); }, "  []\n"},
  };
  for (const Case& c : cases) {
    NativeArray a = c.make();
    ASSERT_TRUE(a) << c.rule;
    EXPECT_EQ(printed(nullptr, a.get()), c.text) << c.rule;
  }
  ryFunctionHandleRegistration(nullptr);
}

// Groups digits and writes a decimal comma, as some host locales do.
struct Commas : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST_F(ArrayPrinting, NameLineAndNoLocale) {
  std::locale old = std::locale::global(std::locale(std::locale::classic(), new Commas));
  NativeArray a = doubles(1, 2, {12345678, 0.5});
  EXPECT_EQ(printed("x", a.get()), "x =\n   12345678   0.5\n");
  std::locale::global(old);
  EXPECT_EQ(printed("x", nullptr), "");
}

}  // namespace
