#include "zanqob/feval.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <future>
#include <new>
#include <string>
#include <vector>

#include "core/engine_instance_fixture.h"
#include "ry/ry.h"

namespace {

// Input arrays that stay the test's own.
struct Inputs {
  explicit Inputs(std::initializer_list<double> values) {
    for (double v : values) arrays.push_back(ryCreateDoubleScalar(v));
  }
  ~Inputs() {
    for (ryArray* a : arrays) ryDestroyArray(a);
  }
  ryArray** data() { return arrays.data(); }
  int count() const { return static_cast<int>(arrays.size()); }
  std::vector<ryArray*> arrays;
};

// Outputs the test owns once a call has filled them.
struct Outputs {
  explicit Outputs(int n) : arrays(static_cast<size_t>(n), nullptr) {}
  ~Outputs() {
    for (ryArray* a : arrays) ryDestroyArray(a);
  }
  ryArray** data() { return arrays.data(); }
  ryArray* operator[](size_t i) const { return arrays[i]; }
  std::vector<ryArray*> arrays;
};

int probeCalls = 0;
ryErrorMode modeSeen = 0;

void modeProbe(int nlhs, ryArray* plhs[], int, const ryArray**) {
  ++probeCalls;
  modeSeen = ryGetErrorMode();
  if (nlhs > 0) plhs[0] = ryCreateDoubleScalar(1);
}
void failingProbe(int, ryArray**, int, const ryArray**) {
  ++probeCalls;
  modeSeen = ryGetErrorMode();
  ryErrMsgIdAndTxt("probe:failed", "the probe failed");
}
void throwingProbe(int, ryArray**, int, const ryArray**) {
  modeSeen = ryGetErrorMode();
  throw std::bad_alloc();
}
void throwingAnything(int, ryArray**, int, const ryArray**) { throw 42; }

class FunctionCalls : public InstanceTest {
 protected:
  void SetUp() override {
    InstanceTest::SetUp();
    probeCalls = 0;
    modeSeen = 0;
    rySetErrorMode(0);
    write("sumprod.q",
          "function [s, p] = sumprod(a, b)\n"
          "s = a + b;\n"
          "p = a * b;\n");
    write("four.q", "function [a, b, c, d] = four()\na = 1; b = 2; c = 3; d = 4;\n");
    write("leaves.q", "function y = leaves()\ny = 7;\n");
    write("fails.q", "function y = fails()\nerror('tests:fails', 'it failed');\n");
    write("spreadcheck.q",
          "function [n, first, last] = spreadcheck(varargin)\n"
          "n = nargin;\n"
          "first = varargin{1};\n"
          "last = varargin{nargin};\n");
    addPlugin("plug");
    q = make();
    qobRegisterExternalFunction(q, "probe", modeProbe);
    qobRegisterExternalFunction(q, "failprobe", failingProbe);
    qobRegisterExternalFunction(q, "throwprobe", throwingProbe);
    qobRegisterExternalFunction(q, "throwany", throwingAnything);
  }
  void TearDown() override {
    rySetErrorMode(0);
    InstanceTest::TearDown();
  }

  qobInstance* q = nullptr;
};

bool ufn(qobInstance* instance, const char* name, int nargout, int nout, int nin, ...) {
  va_list args;
  va_start(args, nin);
  bool ok = zanUfnVFeval(instance, name, nargout, nout, nin, args);
  va_end(args);
  return ok;
}

TEST_F(FunctionCalls, ScriptFunctionOutputsGoToTheCaller) {
  Inputs in{2, 3};
  Outputs out(2);
  ASSERT_TRUE(zanFeval(q, "sumprod", 2, out.data(), 2, in.data()));
  EXPECT_EQ(scalarOf(out[0]), 5);
  EXPECT_EQ(scalarOf(out[1]), 6);
  EXPECT_EQ(scalarOf(in.arrays[0]), 2) << "inputs stay the caller's";
}

TEST_F(FunctionCalls, PluginOnThePathIsCalled) {
  Inputs in{1, 1, 1};
  Outputs out(2);
  ASSERT_TRUE(zanFeval(nullptr, "plug", 2, out.data(), 3, in.data())) << "the active instance";
  EXPECT_EQ(scalarOf(out[0]), 30);
  EXPECT_EQ(scalarOf(out[1]), 31);
}

TEST_F(FunctionCalls, NoOutputsAskedForLeavesNothingBehind) {
  ryArray* sentinel = reinterpret_cast<ryArray*>(0x1);
  for (const char* name : {"leaves", "plug"}) {
    ryArray* outputs[1] = {sentinel};
    EXPECT_TRUE(zanFeval(q, name, 0, outputs, 0, nullptr)) << name;
    EXPECT_EQ(outputs[0], sentinel) << "the caller's outputs are not touched";
  }
  // The fixture finds any output the functions left and nobody destroyed.
}

TEST_F(FunctionCalls, FailingFunctionGivesFalse) {
  Outputs out(1);
  EXPECT_FALSE(zanFeval(q, "fails", 1, out.data(), 0, nullptr));
  EXPECT_FALSE(zanFeval(q, "nosuchfunction", 0, nullptr, 0, nullptr));
  EXPECT_STREQ(q->GetLastError(), "Undefined function or variable 'nosuchfunction'.");
}

TEST_F(FunctionCalls, NegativeCountsAreRefusedWithoutACall) {
  Inputs in{1};
  Outputs out(1);
  const ryArray* readOnly[1] = {in.arrays[0]};
  struct Case {
    int nargout, nargin;
  };
  for (Case c : {Case{-1, 0}, Case{0, -1}, Case{-3, -3}}) {
    EXPECT_FALSE(zanFeval(q, "probe", c.nargout, out.data(), c.nargin, in.data()));
    EXPECT_FALSE(zanInternalFeval(q, "probe", c.nargout, out.data(), c.nargin, in.data()));
    EXPECT_FALSE(zanVekFeval(q, "probe", c.nargout, out.data(), c.nargin, readOnly));
  }
  EXPECT_FALSE(ufn(q, "probe", -1, 1, 0, out.data()));
  EXPECT_EQ(probeCalls, 0);
}

TEST_F(FunctionCalls, NoInstanceAtAllGivesFalseAndLeavesTheErrorMode) {
  detach(q);
  q = nullptr;
  ASSERT_EQ(qobInstance::GetQOB(), nullptr);
  Outputs out(1);
  EXPECT_FALSE(zanFeval(nullptr, "probe", 1, out.data(), 0, nullptr));
  EXPECT_FALSE(zanInternalFeval(nullptr, "probe", 1, out.data(), 0, nullptr));
  EXPECT_FALSE(zanVekFeval(nullptr, "probe", 1, out.data(), 0, nullptr));
  EXPECT_FALSE(ufn(nullptr, "probe", 1, 1, 0, out.data()));
  EXPECT_EQ(ryGetErrorMode(), 0);
  EXPECT_EQ(probeCalls, 0);
}

// What error mode a call runs with, and what it leaves behind.
struct ModeCase {
  const char* call;
  const char* function;
  ryErrorMode before;
  ryErrorMode during;
};

class ErrorModes : public FunctionCalls, public ::testing::WithParamInterface<ModeCase> {};

bool callWith(qobInstance* q, const std::string& how, const char* function) {
  Outputs out(1);
  const ryArray* none[1] = {nullptr};
  if (how == "zanFeval") return zanFeval(q, function, 1, out.data(), 0, nullptr);
  if (how == "zanFeval0") return zanFeval(q, function, 0, out.data(), 0, nullptr);
  if (how == "zanVekFeval") return zanVekFeval(q, function, 1, out.data(), 0, none);
  if (how == "zanInternalFeval") return zanInternalFeval(q, function, 1, out.data(), 0, nullptr);
  if (how == "zanUfnVFeval") {
    ryArray* slot = nullptr;
    bool ok = ufn(q, function, 1, 1, 0, &slot);
    ryDestroyArray(slot);
    return ok;
  }
  ADD_FAILURE() << how;
  return false;
}

TEST_P(ErrorModes, AreSetForTheCallAndRestoredOnEveryPath) {
  const ModeCase& c = GetParam();
  rySetErrorMode(c.before);
  const bool ok = callWith(q, c.call, c.function);
  EXPECT_EQ(ok, std::string(c.function) == "probe");
  EXPECT_EQ(modeSeen, c.during);
  EXPECT_EQ(ryGetErrorMode(), c.before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ErrorModes,
    ::testing::Values(ModeCase{"zanFeval", "probe", 0, -1}, ModeCase{"zanFeval", "failprobe", 0, -1},
                      ModeCase{"zanFeval", "throwprobe", 0, -1},
                      ModeCase{"zanFeval0", "failprobe", 0, -1},
                      ModeCase{"zanFeval", "probe", 3, 3}, ModeCase{"zanFeval", "failprobe", 3, 3},
                      ModeCase{"zanVekFeval", "probe", 0, -1},
                      ModeCase{"zanVekFeval", "failprobe", 0, -1},
                      ModeCase{"zanInternalFeval", "probe", 0, 0},
                      ModeCase{"zanUfnVFeval", "failprobe", 0, 0}),
    [](const auto& info) {
      return std::string(info.param.call) + "_" + info.param.function + "_" +
             std::to_string(info.param.before);
    });

// Two threads' calls overlap: the first ends (and puts its mode back) while
// the second still runs; the second must keep running with its own mode.
struct Overlap {
  std::promise<void> firstInside, secondInside, firstEnded;
  ryErrorMode secondSawAfterFirstEnded = 0;
};
Overlap* overlap = nullptr;

void firstCall(int, ryArray**, int, const ryArray**) {
  overlap->firstInside.set_value();
  overlap->secondInside.get_future().wait();
}
void secondCall(int, ryArray**, int, const ryArray**) {
  overlap->secondInside.set_value();
  overlap->firstEnded.get_future().wait();
  overlap->secondSawAfterFirstEnded = ryGetErrorMode();
}

TEST_F(FunctionCalls, OverlappingCallsOnTwoThreadsEachKeepTheirErrorMode) {
  Overlap o;
  overlap = &o;
  qobInstance* other = make();
  qobRegisterExternalFunction(q, "first", firstCall);
  qobRegisterExternalFunction(other, "second", secondCall);
  std::future<void> inside = o.firstInside.get_future();
  auto first = std::async(std::launch::async, [&] {
    const bool ok = zanFeval(q, "first", 0, nullptr, 0, nullptr);
    o.firstEnded.set_value();
    return ok;
  });
  auto second = std::async(std::launch::async, [&] {
    inside.wait();
    return zanFeval(other, "second", 0, nullptr, 0, nullptr);
  });
  EXPECT_TRUE(first.get());
  EXPECT_TRUE(second.get());
  EXPECT_EQ(o.secondSawAfterFirstEnded, -1);
  EXPECT_EQ(ryGetErrorMode(), 0);
  overlap = nullptr;
}

TEST_F(FunctionCalls, AnyExceptionOfACalleeIsFalse) {
  Outputs out(1);
  EXPECT_FALSE(zanFeval(q, "throwprobe", 1, out.data(), 0, nullptr));
  EXPECT_FALSE(zanFeval(q, "throwany", 1, out.data(), 0, nullptr));
  EXPECT_FALSE(zanInternalFeval(q, "throwany", 1, out.data(), 0, nullptr));
  EXPECT_FALSE(ufn(q, "throwany", 0, 0, 0));
}

TEST_F(FunctionCalls, ReadOnlyInputsBeyondTheInlineListReachTheFunction) {
  Inputs in{1, 2, 3, 4, 5, 6, 7};
  std::vector<const ryArray*> readOnly(in.arrays.begin(), in.arrays.end());
  Outputs out(1);
  ASSERT_TRUE(zanVekFeval(q, "plug", 1, out.data(), in.count(), readOnly.data()));
  EXPECT_EQ(scalarOf(out[0]), 70);
}

// zanUfnVFeval: a trailing cell of inputs is spread into its elements.
TEST_F(FunctionCalls, TrailingInputCellIsSpreadInLinearOrder) {
  NativeArray a(ryCreateDoubleScalar(100));
  NativeArray cell(ryCreateCellMatrix_730(1, 3));
  for (size_t i = 0; i < 3; ++i) rySetCell_730(cell.get(), i, ryCreateDoubleScalar(i + 1.0));
  ryArray *n = nullptr, *first = nullptr, *last = nullptr;
  ASSERT_TRUE(ufn(q, "spreadcheck", 3, 3, -2, &n, &first, &last, a.get(), cell.get()));
  EXPECT_EQ(scalarOf(n), 4);
  EXPECT_EQ(scalarOf(first), 100);
  EXPECT_EQ(scalarOf(last), 3);
  ryDestroyArray(n);
  ryDestroyArray(first);
  ryDestroyArray(last);
}

TEST_F(FunctionCalls, EveryElementOfAMatrixCellIsSpread) {
  // A 2 x 2 cell gives four inputs, not one per column.
  NativeArray cell(ryCreateCellMatrix_730(2, 2));
  for (size_t i = 0; i < 4; ++i) rySetCell_730(cell.get(), i, ryCreateDoubleScalar(i + 1.0));
  ryArray *n = nullptr, *first = nullptr, *last = nullptr;
  ASSERT_TRUE(ufn(q, "spreadcheck", 3, 3, -1, &n, &first, &last, cell.get()));
  EXPECT_EQ(scalarOf(n), 4);
  EXPECT_EQ(scalarOf(first), 1);
  EXPECT_EQ(scalarOf(last), 4);
  // Seven elements need a list beyond the inline room.
  NativeArray big(ryCreateCellMatrix_730(1, 7));
  for (size_t i = 0; i < 7; ++i) rySetCell_730(big.get(), i, ryCreateDoubleScalar(i + 1.0));
  ryArray* plugOut = nullptr;
  ASSERT_TRUE(ufn(q, "plug", 1, 1, -2, &plugOut, n, big.get()));
  EXPECT_EQ(scalarOf(plugOut), 80);
  ryDestroyArray(plugOut);
  ryDestroyArray(n);
  ryDestroyArray(first);
  ryDestroyArray(last);
}

TEST_F(FunctionCalls, TrailingInputThatIsNullOrNoCell) {
  NativeArray a(ryCreateDoubleScalar(5));
  ryArray* out = nullptr;
  ASSERT_TRUE(ufn(q, "plug", 1, 1, -2, &out, a.get(), static_cast<ryArray*>(nullptr)));
  EXPECT_EQ(scalarOf(out), 10) << "a null last input is dropped";
  ASSERT_TRUE(ufn(q, "plug", 1, 1, -2, &out, a.get(), a.get()));
  EXPECT_EQ(scalarOf(out), 20) << "a last input that is no cell is passed as it is";
  ryDestroyArray(out);
}

TEST_F(FunctionCalls, SurplusOutputsArePackedIntoTheLastSlot) {
  ryArray* first = nullptr;
  ryArray* rest = ryCreateString("held before");  // destroyed when replaced
  ASSERT_TRUE(ufn(q, "four", 4, -2, 0, &first, &rest));
  EXPECT_EQ(scalarOf(first), 1);
  ASSERT_TRUE(ryIsCell(rest));
  EXPECT_EQ(ryGetM(rest), 1u);
  ASSERT_EQ(ryGetN(rest), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(scalarOf(ryGetCell_730(rest, i)), i + 2.0);
  ryDestroyArray(first);
  ryDestroyArray(rest);
  // The packed outputs themselves were copied, not leaked: the fixture checks.
}

TEST_F(FunctionCalls, OutputsThatReachNoSlotAreDestroyed) {
  ryArray* first = nullptr;
  ryArray* second = reinterpret_cast<ryArray*>(0x1);
  // Two slots, one output: only the first slot is filled.
  ASSERT_TRUE(ufn(q, "four", 1, 2, 0, &first, &second));
  EXPECT_EQ(scalarOf(first), 1);
  EXPECT_EQ(second, reinterpret_cast<ryArray*>(0x1));
  ryDestroyArray(first);
  first = nullptr;
  // More outputs than slots, and slots without an address.
  ASSERT_TRUE(ufn(q, "four", 4, 1, 0, &first));
  EXPECT_EQ(scalarOf(first), 1);
  ASSERT_TRUE(ufn(q, "four", 4, 2, 0, static_cast<ryArray**>(nullptr), &first));
  EXPECT_EQ(scalarOf(first), 2) << "the old array in the slot was destroyed first";
  ASSERT_TRUE(ufn(q, "four", 4, -2, 0, &first, static_cast<ryArray**>(nullptr)));
  ASSERT_TRUE(ufn(q, "leaves", 0, 0, 0));
  ryDestroyArray(first);
}

TEST_F(FunctionCalls, FailedVariableCallTouchesNoSlot) {
  ryArray* slot = reinterpret_cast<ryArray*>(0x1);
  EXPECT_FALSE(ufn(q, "fails", 1, 1, 0, &slot));
  EXPECT_EQ(slot, reinterpret_cast<ryArray*>(0x1));
}

TEST_F(FunctionCalls, WhichNamesTheFileThatAnswers) {
  char buffer[1024];
  ASSERT_TRUE(zanWhich(q, "sumprod", buffer, sizeof buffer));
  EXPECT_EQ(std::string(buffer), dir() + "\\sumprod.q");
  ASSERT_TRUE(zanWhich(q, "plug", buffer, sizeof buffer));
  EXPECT_EQ(std::string(buffer), dir() + "\\plug.vek");
  EXPECT_FALSE(zanWhich(q, "nosuchfunction", buffer, sizeof buffer)) << "an empty answer";
  char small[8];
  EXPECT_FALSE(zanWhich(q, "sumprod", small, sizeof small)) << "a cut answer";
  EXPECT_FALSE(zanWhich(nullptr, "sumprod", buffer, sizeof buffer));
  EXPECT_FALSE(zanWhich(q, nullptr, buffer, sizeof buffer));
  EXPECT_FALSE(zanWhich(q, "sumprod", nullptr, 10));
  EXPECT_FALSE(zanWhich(q, "sumprod", buffer, 0));
  EXPECT_FALSE(zanWhich(q, "sumprod", buffer, -5));
}

TEST_F(FunctionCalls, ExistAnswersByKind) {
  EXPECT_EQ(zanExist(q, "sumprod", nullptr), 2);
  EXPECT_EQ(zanExist(q, "sumprod", "file"), 2);
  EXPECT_EQ(zanExist(q, "plug", nullptr), 3);
  EXPECT_EQ(zanExist(q, "disp", "builtin"), 5);
  EXPECT_EQ(zanExist(q, "nosuchfunction", nullptr), 0);
  EXPECT_EQ(zanExist(nullptr, "sumprod", nullptr), 0);
  EXPECT_EQ(zanExist(q, nullptr, nullptr), 0);
}

// An "exist" that answers something other than a real number.
const char* existAnswerKind = "";
void oddExist(int, ryArray* plhs[], int, const ryArray**) {
  const std::string kind = existAnswerKind;
  if (kind == "text") plhs[0] = ryCreateString("2");
  if (kind == "empty") plhs[0] = ryCreateDoubleMatrix(0, 0, ryREAL);
  if (kind == "nan") plhs[0] = ryCreateDoubleScalar(ryGetNaN());
  if (kind == "huge") plhs[0] = ryCreateDoubleScalar(1e300);
  if (kind == "fraction") plhs[0] = ryCreateDoubleScalar(-2.7);
}

TEST_F(FunctionCalls, ExistReadsOnlyARealNumberAnswer) {
  ASSERT_TRUE(qobRegisterExternalFunction(q, "exist", oddExist));
  struct Case {
    const char* kind;
    int expected;
  };
  for (Case c : {Case{"text", 0}, Case{"empty", 0}, Case{"nan", 0}, Case{"huge", 0},
                 Case{"fraction", -2}}) {
    existAnswerKind = c.kind;
    EXPECT_EQ(zanExist(q, "anything", nullptr), c.expected) << c.kind;
  }
}

}  // namespace
