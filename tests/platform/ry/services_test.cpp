// The allocator, interpreter errors, function handles and numeric values.
#include "platform/ry/ry_fixture.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

class Memory : public RyTest {};

TEST_F(Memory, ReallocToZeroNeverFrees) {
  auto* p = static_cast<unsigned char*>(ryCalloc(4, 1));
  ASSERT_TRUE(p);
  p[3] = 9;
  EXPECT_EQ(ryRealloc(p, 0), nullptr);
  EXPECT_EQ(p[3], 9);  // still ours and intact
  EXPECT_EQ(ryRealloc(p, SIZE_MAX), nullptr);
  EXPECT_EQ(p[3], 9);
  auto* q = static_cast<unsigned char*>(ryRealloc(p, 64));
  ASSERT_TRUE(q);
  EXPECT_EQ(q[3], 9);
  ryFree(q);
  void* fresh = ryRealloc(nullptr, 8);
  EXPECT_TRUE(fresh);
  ryFree(fresh);
  ryFree(nullptr);
}

TEST_F(Memory, CallocIsZeroFilledAndChecksItsProduct) {
  auto* p = static_cast<unsigned char*>(ryCalloc(3, 5));
  ASSERT_TRUE(p);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(p[i], 0);
  ryFree(p);
  EXPECT_EQ(ryCalloc(SIZE_MAX / 2 + 1, 2), nullptr);
  void* none = ryCalloc(0, 8);
  EXPECT_TRUE(none);
  ryFree(none);
  ryFailNthAllocation(1);
  EXPECT_EQ(ryCalloc(1, 1), nullptr);
  void* later = ryCalloc(1, 1);
  EXPECT_TRUE(later);
  ryFree(later);
}

class Errors : public RyTest {
 protected:
  void TearDown() override {
    rySetLastErrIdAndMsg(nullptr, nullptr);
    RyTest::TearDown();
  }
};

TEST_F(Errors, RaiseThrowsAndRecordsTheLastError) {
  try {
    ryErrMsgIdAndTxt("ZELCOR:f:Bad", "value %d of %s", 3, "x");
    FAIL() << "returned";
  } catch (const ryInterpreterError& e) {
    EXPECT_EQ(e.identifier(), "ZELCOR:f:Bad");
    EXPECT_STREQ(e.what(), "value 3 of x");
  }
  const char* id = nullptr;
  const char* msg = nullptr;
  EXPECT_EQ(ryGetLastErrIdAndMsg(&id, &msg), 1);
  EXPECT_STREQ(id, "ZELCOR:f:Bad");
  EXPECT_STREQ(msg, "value 3 of x");
  rySetLastErrIdAndMsg(nullptr, nullptr);
  EXPECT_EQ(ryGetLastErrIdAndMsg(&id, &msg), 0);
  EXPECT_STREQ(msg, "");
}

TEST_F(Errors, CodesRaiseTheirStandardText) {
  struct Case {
    int code;
    const char* text;
  } cases[] = {{1, "Too many input arguments."},
               {2, "Not enough input arguments."},
               {3, "Too many output arguments."}};
  for (const Case& c : cases) {
    EXPECT_THROW(ryErrMsg(c.code), ryInterpreterError);
    const char* msg = nullptr;
    ryGetLastErrIdAndMsg(nullptr, &msg);
    EXPECT_STREQ(msg, c.text);
  }
  EXPECT_THROW(ryErrMsg(42), ryInterpreterError);
}

TEST_F(Errors, ErrorModeSetReturnsThePrevious) {
  EXPECT_EQ(ryGetErrorMode(), 0);
  EXPECT_EQ(rySetErrorMode(-1), 0);
  EXPECT_EQ(ryGetErrorMode(), -1);
  EXPECT_EQ(rySetErrorMode(0), -1);
}

class Handles : public RyTest {};

int calls = 0;
void gateway(int nlhs, ryArray** plhs, int, const ryArray**) {
  ++calls;
  if (nlhs > 0) plhs[0] = ryCreateDoubleScalar(42);
}

TEST_F(Handles, NeedARegisteredTable) {
  ryFunctionHandleRegistration(nullptr);
  EXPECT_EQ(ryCreateSimpleFunctionHandle(gateway), nullptr);
  ryFunctionHandleTable incomplete{nullptr, nullptr, nullptr, nullptr, nullptr};
  EXPECT_FALSE(ryFunctionHandleRegistration(&incomplete));
  ryFunctionHandleTable table{nullptr, nullptr, [](const void*) { return true; },
                              [](const void*) { return ""; },
                              [](const void*) -> void* { return nullptr; }};
  ASSERT_TRUE(ryFunctionHandleRegistration(&table));
  EXPECT_EQ(ryCreateSimpleFunctionHandle(nullptr), nullptr);

  NativeArray h(ryCreateSimpleFunctionHandle(gateway));
  ASSERT_TRUE(h);
  EXPECT_TRUE(ryIsFunctionHandle(h.get()));
  NativeArray copy(ryDuplicateArray(h.get()));
  ryGatewayFunction fn = ryGetFunctionHandleFunction(copy.get());
  ASSERT_EQ(fn, &gateway);
  ryArray* out = nullptr;
  fn(1, &out, 0, nullptr);
  EXPECT_EQ(calls, 1);
  NativeArray result(out);
  EXPECT_TRUE(ryIsIdentical(h.get(), copy.get()));
  EXPECT_EQ(ryGetFunctionHandleFunction(result.get()), nullptr);
  ryFunctionHandleRegistration(nullptr);
}

class Numeric : public RyTest {};

TEST_F(Numeric, SpecialValues) {
  EXPECT_EQ(ryGetEps(), std::nextafter(1.0, 2.0) - 1.0);
  EXPECT_TRUE(ryIsNaN(ryGetNaN()));
  EXPECT_FALSE(ryIsFinite(ryGetInf()));
  EXPECT_TRUE(ryIsInf(-ryGetInf()));
  EXPECT_FALSE(ryIsInf(ryGetNaN()));
  EXPECT_TRUE(ryIsFinite(0.0));
  EXPECT_FALSE(ryIsNaN(ryGetInf()));
}

NativeArray row(std::initializer_list<double> values, ryComplexity c = ryREAL) {
  NativeArray a(ryCreateDoubleMatrix(1, values.size(), c));
  std::memcpy(ryGetPr(a.get()), values.begin(), values.size() * sizeof(double));
  return a;
}

TEST_F(Numeric, IdenticalComparesClassShapeStorageAndValues) {
  double nan = ryGetNaN();
  NativeArray l1(ryCreateLogicalScalar(1)), l2(ryCreateLogicalScalar(2)), l0(ryCreateLogicalScalar(0));
  NativeArray i8(ryCreateNumericMatrix_730(1, 1, ryINT8_CLASS, ryREAL));
  NativeArray u8(ryCreateNumericMatrix_730(1, 1, ryUINT8_CLASS, ryREAL));
  NativeArray col(ryCreateDoubleMatrix(2, 1, ryREAL));
  const char* ab[] = {"a", "b"};
  const char* ba[] = {"b", "a"};
  NativeArray sab(ryCreateStructMatrix_730(1, 1, 2, ab)), sba(ryCreateStructMatrix_730(1, 1, 2, ba));
  NativeArray c1(ryCreateCellMatrix_730(1, 1)), c2(ryCreateCellMatrix_730(1, 1));
  rySetCell_730(c1.get(), 0, ryCreateDoubleScalar(0));
  struct Case {
    const char* what;
    NativeArray a, b;
    bool same;
  } cases[] = {
      {"equal values", row({1, 2}), row({1, 2}), true},
      {"negative zero", row({-0.0}), row({0.0}), true},
      {"NaN", row({nan}), row({nan}), false},
      {"other value", row({1, 2}), row({1, 3}), false},
      {"complexity", row({1}), row({1}, ryCOMPLEX), false},
      {"shape", row({0, 0}), std::move(col), false},
      {"class", std::move(i8), std::move(u8), false},
      {"logical truth", std::move(l1), std::move(l2), true},
      {"logical false", NativeArray(ryCreateLogicalScalar(1)), std::move(l0), false},
      {"field order", std::move(sab), std::move(sba), false},
      {"unset cell slot", std::move(c1), std::move(c2), false},
  };
  for (Case& c : cases) EXPECT_EQ(ryIsIdentical(c.a.get(), c.b.get()), c.same) << c.what;
  NativeArray one = row({1});
  EXPECT_TRUE(ryIsIdentical(nullptr, nullptr));
  EXPECT_FALSE(ryIsIdentical(one.get(), nullptr));
}

}  // namespace
