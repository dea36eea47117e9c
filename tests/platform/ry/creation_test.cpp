/*
 * Creates arrays of the supported classes and compares their id, name, shape, element size and
 * initial contents with a table of expected values. Further tests cover what creation must turn
 * down: classes that cannot hold the requested elements, missing dimension lists, and sizes whose
 * product wraps around. A refusal is a null result, and since the fixture asserts zero live arrays
 * at the start of a test, anything a refusal left behind would show up there. The last test
 * injects failures to reach the cleanup of half-built arrays.
 */
#include "platform/ry/ry_fixture.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace {

void noop(int, ryArray**, int, const ryArray**) {}

// Looks at the real data only, as elements times element size bytes. With an element size of 0 the
// loop does not run and the pointer is not read. It does not suit sparse arrays, whose buffer
// holds nzmax values: a 4 x 3 sparse double with nzmax 2 has 16 bytes of them, not 96.
bool allZero(const ryArray* a) {
  const auto* p = static_cast<const unsigned char*>(ryGetData(a));
  size_t bytes = ryGetNumberOfElements(a) * ryGetElementSize(a);
  for (size_t i = 0; i < bytes; ++i)
    if (p[i]) return false;
  return true;
}

// One row of the table: how to make the array and what the queries must then report. The maker is
// a function so that the array is created inside the loop and destroyed before the next row.
struct CreationCase {
  const char* what;
  std::function<ryArray*()> create;
  ryClassID id;
  const char* name;
  size_t m, n, elementSize;
  bool complex;
};

class Creation : public RyTest {};

TEST_F(Creation, EveryClassHasItsIdShapeAndZeroedData) {
  // The function handle row needs these callbacks, so they are registered before the loop and
  // taken out again after it, leaving later tests without them.
  ryFunctionHandleTable table{nullptr, nullptr, [](const void*) { return true; },
                              [](const void*) { return ""; },
                              [](const void*) -> void* { return nullptr; }};
  ASSERT_TRUE(ryFunctionHandleRegistration(&table));
  const char* fields[] = {"a", "b"};
  // Class ids are written as plain numbers, so renumbering a class constant makes a row fail
  // instead of changing both sides together. Cells and structs report the size of a pointer,
  // because their data is a list of slots.
  std::vector<CreationCase> cases = {
      {"double", [] { return ryCreateNumericMatrix_730(2, 3, 6, ryREAL); }, 6, "double", 2, 3, 8, false},
      {"complex double", [] { return ryCreateDoubleMatrix(2, 3, ryCOMPLEX); }, 6, "double", 2, 3, 8, true},
      {"single", [] { return ryCreateNumericMatrix_730(1, 4, 7, ryREAL); }, 7, "single", 1, 4, 4, false},
      {"int8", [] { return ryCreateNumericMatrix_730(2, 2, 8, 2); }, 8, "int8", 2, 2, 1, true},
      {"uint8", [] { return ryCreateNumericMatrix_730(2, 2, 9, ryREAL); }, 9, "uint8", 2, 2, 1, false},
      {"int16", [] { return ryCreateNumericMatrix_730(2, 2, 10, ryREAL); }, 10, "int16", 2, 2, 2, false},
      {"uint16", [] { return ryCreateNumericMatrix_730(2, 2, 11, ryREAL); }, 11, "uint16", 2, 2, 2, false},
      {"int32", [] { return ryCreateNumericMatrix_730(2, 2, 12, ryREAL); }, 12, "int32", 2, 2, 4, false},
      {"uint32", [] { return ryCreateNumericMatrix_730(2, 2, 13, ryREAL); }, 13, "uint32", 2, 2, 4, false},
      {"int64", [] { return ryCreateNumericMatrix_730(2, 2, 14, ryCOMPLEX); }, 14, "int64", 2, 2, 8, true},
      {"uint64", [] { return ryCreateNumericMatrix_730(2, 2, 15, ryREAL); }, 15, "uint64", 2, 2, 8, false},
      {"logical", [] { return ryCreateLogicalMatrix_730(3, 1); }, 3, "logical", 3, 1, 1, false},
      {"char", [] { size_t d[] = {2, 5}; return ryCreateCharArray_730(2, d); }, 4, "char", 2, 5, 2, false},
      {"cell", [] { return ryCreateCellMatrix_730(2, 2); }, 1, "cell", 2, 2, sizeof(void*), false},
      {"struct", [&] { return ryCreateStructMatrix_730(1, 3, 2, fields); }, 2, "struct", 1, 3, sizeof(void*), false},
      {"unknown 0x0", [] { return ryCreateNumericMatrix_730(0, 0, 0, ryREAL); }, 0, "unknown", 0, 0, 0, false},
      {"void 0x0", [] { return ryCreateNumericMatrix_730(0, 0, 5, ryREAL); }, 5, "void", 0, 0, 0, false},
      {"function 0x0", [] { return ryCreateNumericMatrix_730(0, 0, 16, ryREAL); }, 16, "function", 0, 0, 0, false},
      {"opaque 0x0", [] { return ryCreateNumericMatrix_730(0, 0, 17, ryREAL); }, 17, "opaque", 0, 0, 0, false},
      {"object 0x0", [] { return ryCreateNumericMatrix_730(0, 0, 18, ryREAL); }, 18, "object", 0, 0, 0, false},
      {"char 0x0", [] { return ryCreateNumericMatrix_730(0, 0, 4, ryREAL); }, 4, "char", 0, 0, 2, false},
      {"function handle", [] { return ryCreateSimpleFunctionHandle(noop); }, 16, "function", 1, 1, 0, false},
      {"sparse double", [] { return ryCreateSparse_730(4, 3, 2, ryCOMPLEX); }, 6, "double", 4, 3, 8, true},
      {"sparse logical", [] { return ryCreateSparseLogicalMatrix_730(4, 3, 2); }, 3, "logical", 4, 3, 1, false},
  };
  for (const CreationCase& c : cases) {
    SCOPED_TRACE(c.what);
    NativeArray a(c.create());
    ASSERT_TRUE(a);
    EXPECT_EQ(ryGetClassID(a.get()), c.id);
    // The tag stored in the array and the class reported by the query are separate reads, and for
    // these arrays they must agree.
    EXPECT_EQ(a->class_tag(), c.id);
    EXPECT_STREQ(ryGetClassName(a.get()), c.name);
    EXPECT_EQ(ryGetNumberOfDimensions_730(a.get()), 2u);
    EXPECT_EQ(ryGetM(a.get()), c.m);
    EXPECT_EQ(ryGetN(a.get()), c.n);
    EXPECT_EQ(ryGetNumberOfElements(a.get()), c.m * c.n);
    EXPECT_EQ(ryIsEmpty(a.get()), c.m * c.n == 0);
    EXPECT_EQ(ryGetElementSize(a.get()), c.elementSize);
    EXPECT_EQ(ryIsComplex(a.get()), c.complex);
    EXPECT_EQ(ryGetArrayScope(a.get()), 1);
    if (!ryIsSparse(a.get())) {
      EXPECT_TRUE(allZero(a.get()));
    }
  }
  ryFunctionHandleRegistration(nullptr);
}

// Logicals have no complex form, the unknown and opaque classes exist only without elements, and
// cells have a creation function of their own, so even a 0 x 0 cell is refused here. Ids 19 and -1
// lie just outside the range 0 to 18.
TEST_F(Creation, RefusesWhatNoClassCanHold) {
  size_t dims[] = {2, 2};
  EXPECT_EQ(ryCreateNumericMatrix_730(2, 2, ryLOGICAL_CLASS, ryCOMPLEX), nullptr);
  EXPECT_EQ(ryCreateNumericMatrix_730(1, 1, ryUNKNOWN_CLASS, ryREAL), nullptr);
  EXPECT_EQ(ryCreateNumericMatrix_730(1, 1, ryOPAQUE_CLASS, ryREAL), nullptr);
  EXPECT_EQ(ryCreateNumericMatrix_730(0, 0, ryOBJECT_CLASS, ryCOMPLEX), nullptr);
  EXPECT_EQ(ryCreateNumericMatrix_730(0, 0, ryCELL_CLASS, ryREAL), nullptr);
  EXPECT_EQ(ryCreateNumericMatrix_730(0, 0, 19, ryREAL), nullptr);
  EXPECT_EQ(ryCreateNumericMatrix_730(0, 0, -1, ryREAL), nullptr);
  EXPECT_EQ(ryCreateNumericArray_730(2, nullptr, ryDOUBLE_CLASS, ryREAL), nullptr);
  EXPECT_EQ(ryCreateCellArray_730(2, nullptr), nullptr);
  // Shows that the same call works once it has a dimension list. The temporary NativeArray
  // destroys the result at the end of the statement.
  EXPECT_NE(NativeArray(ryCreateNumericArray_730(2, dims, ryDOUBLE_CLASS, ryREAL)), nullptr);
}

TEST_F(Creation, DimensionListsArePaddedAndTrimmed) {
  // Short lists are filled up to two dimensions: none gives 0 x 0 and {4} gives 4 x 1. Trailing
  // ones are dropped, so {2, 3, 1, 1} becomes 2 x 3, but never below two dimensions, and a 1 in
  // the middle, as in {2, 1, 4}, stays.
  struct Case {
    std::vector<size_t> given, expected;
  } cases[] = {
      {{}, {0, 0}}, {{4}, {4, 1}}, {{2, 3, 1, 1}, {2, 3}}, {{2, 1, 4}, {2, 1, 4}}, {{1, 1}, {1, 1}},
  };
  for (const Case& c : cases) {
    NativeArray a(ryCreateNumericArray_730(c.given.size(), c.given.data(), ryINT16_CLASS, ryREAL));
    ASSERT_TRUE(a);
    const size_t* d = a->get_dimensions();
    EXPECT_EQ(std::vector<size_t>(d, d + ryGetNumberOfDimensions_730(a.get())), c.expected);
  }
  size_t dims[] = {2, 3, 4};
  NativeArray cube(ryCreateCellArray_730(3, dims));
  EXPECT_EQ(ryGetN(cube.get()), 12u);  // every dimension after the first
  EXPECT_EQ(ryGetNumberOfElements(cube.get()), 24u);
}

TEST_F(Creation, SizesThatOverflowGiveNull) {
  // Half the range of size_t, 2^63 where it has 64 bits. Times 2 it wraps to 0, which unchecked
  // would look like a valid empty array.
  const size_t big = SIZE_MAX / 2 + 1;
  const char* two[] = {"a", "b"};
  // The cases wrap at different steps. With two fields, SIZE_MAX / 16 + 1 elements make 2^61
  // slots, which still fits, but 8 bytes a slot gives 2^64. SIZE_MAX columns wrap when jc needs
  // one entry more than there are columns. A logical nzmax of 2^61 fits as one-byte values, but
  // not as 8-byte row indices.
  struct Case {
    const char* what;
    std::function<ryArray*()> create;
  } cases[] = {
      {"rows x cols", [=] { return ryCreateNumericMatrix_730(big, 2, ryUINT8_CLASS, ryREAL); }},
      {"elements x element size", [] { return ryCreateDoubleMatrix(SIZE_MAX / 8 + 1, 1, ryREAL); }},
      {"three dimensions", [=] { size_t d[] = {2, 2, big / 2}; return ryCreateLogicalArray_730(3, d); }},
      {"empty-only class", [=] { return ryCreateNumericMatrix_730(big, 2, ryVOID_CLASS, ryREAL); }},
      {"char", [] { return ryCreateNumericMatrix_730(SIZE_MAX / 2 + 1, 1, ryCHAR_CLASS, ryREAL); }},
      {"cell slots", [] { return ryCreateCellMatrix_730(SIZE_MAX / 8 + 1, 1); }},
      {"fields x elements", [&] { return ryCreateStructMatrix_730(big, 1, 2, two); }},
      {"field slots", [&] { return ryCreateStructMatrix_730(SIZE_MAX / 16 + 1, 1, 2, two); }},
      {"sparse rows x cols", [=] { return ryCreateSparse_730(big, 2, 1, ryREAL); }},
      {"sparse cols + 1", [] { return ryCreateSparse_730(1, SIZE_MAX, 1, ryREAL); }},
      {"sparse jc bytes", [] { return ryCreateSparseLogicalMatrix_730(1, SIZE_MAX / 8, 1); }},
      {"nzmax x 8", [] { return ryCreateSparse_730(1, 1, SIZE_MAX / 8 + 1, ryREAL); }},
      {"logical nzmax", [] { return ryCreateSparseLogicalMatrix_730(1, 1, SIZE_MAX / 8 + 1); }},
  };
  for (const Case& c : cases) EXPECT_EQ(c.create(), nullptr) << c.what;
}

TEST_F(Creation, ScalarsHoldTheirValueAsGiven) {
  NativeArray d(ryCreateDoubleScalar(-2.5));
  EXPECT_EQ(*ryGetPr(d.get()), -2.5);
  EXPECT_FALSE(ryIsComplex(d.get()));
  NativeArray l(ryCreateLogicalScalar(2));
  // The 2 is stored as it is and not reduced to 1, so code reading logicals must test for nonzero
  // instead of comparing with 1.
  EXPECT_EQ(ryGetLogicals(l.get())[0], 2);
  EXPECT_EQ(ryGetClassID(l.get()), ryLOGICAL_CLASS);
}

TEST_F(Creation, LogicalsAreOnlyThoseOfLogicalArrays) {
  NativeArray d(ryCreateDoubleScalar(1.0));
  EXPECT_EQ(ryGetLogicals(d.get()), nullptr);
  size_t two[2] = {1, 2};
  NativeArray c(ryCreateCharArray_730(2, two));
  EXPECT_EQ(ryGetLogicals(c.get()), nullptr);
  EXPECT_EQ(ryGetLogicals(nullptr), nullptr);
  // A sparse logical array does qualify, and the pointer is its list of stored values, not a full
  // matrix.
  NativeArray s(ryCreateSparseLogicalMatrix_730(2, 2, 1));
  EXPECT_EQ(static_cast<void*>(ryGetLogicals(s.get())), ryGetData(s.get()));
}

TEST_F(Creation, InjectedFailuresGiveNullAndLeakNothing) {
  ryFailNextCreation();
  EXPECT_EQ(ryCreateDoubleScalar(1), nullptr);
  EXPECT_NE(NativeArray(ryCreateDoubleScalar(1)), nullptr);  // only once

  // The first allocation has already succeeded when this one fails, so creation has to give back
  // what it holds before it returns null.
  ryFailNthAllocation(2);  // the imaginary part
  EXPECT_EQ(ryCreateDoubleMatrix(2, 2, ryCOMPLEX), nullptr);
  ryFailNthAllocation(3);  // the real values, after ir and jc
  EXPECT_EQ(ryCreateSparse_730(2, 2, 2, ryREAL), nullptr);
}

}  // namespace
