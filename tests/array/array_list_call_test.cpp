#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "array/array_reference.h"
#include "array_list_support.h"
#include "core/engine_instance_fixture.h"
#include "core/pool_probe.h"
#include "qob/instance.h"
#include "support/program_run.h"
#include "support/temp_dir.h"
#include "win/task_memory.h"
#include "zanqob/array_calls.h"
#include "zanqob/instance.h"
#include "zanqob/last_error.h"
#include "zanqob/task_string.h"

namespace {

int calls = 0;
bool sawNullInput = false;

// Gives back a copy of each input, as many as asked for.
void echo(int nlhs, ryArray* plhs[], int nrhs, const ryArray** prhs) {
  ++calls;
  for (int k = 0; k < nrhs; ++k) sawNullInput = sawNullInput || !prhs[k];
  for (int k = 0; k < nlhs && k < nrhs; ++k) plhs[k] = prhs[k] ? ryDuplicateArray(prhs[k]) : nullptr;
}
// Fills only its first output, which the engine refuses when more are
// asked for.
void holey(int, ryArray* plhs[], int, const ryArray**) {
  ++calls;
  plhs[0] = ryCreateDoubleScalar(1);
}
// Fails without a message.
void mute(int, ryArray**, int, const ryArray**) {
  ++calls;
  ryErrMsgIdAndTxt("", "%s", "");
}
// Uses the array interface from inside the call, on the calling thread.
void callback(int, ryArray* plhs[], int, const ryArray**) {
  ++calls;
  array_ref* h = nullptr;
  double v = -1;
  if (zanGetScalarDouble(&h, 41, 0, 0) == 0) {
    h->get_numeric_ryDouble(&v, 1);
    h->release();
  }
  plhs[0] = ryCreateDoubleScalar(v + 1);
}

std::atomic<bool> slowStarted{false};
std::atomic<bool> otherCreated{false};
bool createdDuringCall = true;
// Holds the call open a while, noting whether another thread got through.
void slow(int, ryArray* plhs[], int, const ryArray**) {
  slowStarted = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  createdDuringCall = otherCreated;
  plhs[0] = ryCreateDoubleScalar(1);
}

// Runs body on a thread of its own; a deadlock ends the test program with
// a failure instead of hanging it.
template <class F>
void withWatchdog(F body) {
  std::packaged_task<void()> task(body);
  std::future<void> done = task.get_future();
  std::thread runner(std::move(task));
  if (done.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    ADD_FAILURE() << "deadlock: the call did not return";
    std::fflush(nullptr);
    std::_Exit(1);
  }
  runner.join();
  done.get();
}

// The pending last error as "message|frame|frame".
std::string lastErrorWithFrames() {
  error_info* e = nullptr;
  zancppGetLastError(&e);
  if (!e) return "<none>";
  const char* m = error_info_get_message(e);
  std::string out = m ? m : "<null>";
  char** frames = nullptr;
  int n = error_info_get_stack_trace(e, &frames);
  for (int i = 0; i < n; ++i) out += std::string("|") + frames[i];
  ref_count_obj_release(e);
  return out;
}

constexpr double kUnset = NAN;

// A list whose NaN entries are never set.
List inputList(const std::vector<double>& values) {
  array_buffer* list = nullptr;
  EXPECT_EQ(zancppGetArrayBuffer(&list, values.size()), 0);
  for (size_t i = 0; i < values.size(); ++i) {
    if (std::isnan(values[i])) continue;
    Handle h(scalar(values[i]));
    EXPECT_EQ(list->set(i + 1, h.get()), 0);
  }
  return List(list);
}

array_buffer* const kUntouched = reinterpret_cast<array_buffer*>(0x10);

class ArrayListCall : public InstanceTest {
 protected:
  void SetUp() override {
    InstanceTest::SetUp();
    calls = 0;
    sawNullInput = false;
    write("sumprod.q", "function [s, p] = sumprod(a, b)\ns = a + b;\np = a * b;\n");
    write("fails.q", "function y = fails(n)\nerror('tests:fails', 'it failed %d', n);\n");
    write("outer.q", "function y = outer()\nx = 1;\ny = fails(x);\n");
    addPlugin("plug");
    q = make();
    qobRegisterExternalFunction(q, "echo", echo);
    qobRegisterExternalFunction(q, "holey", holey);
    qobRegisterExternalFunction(q, "mute", mute);
    qobRegisterExternalFunction(q, "callback", callback);
    qobRegisterExternalFunction(q, "slow", slow);
    takeLastError();
  }
  void TearDown() override {
    ryFailNthAllocation(0);
    InstanceTest::TearDown();
  }

  qobInstance* q = nullptr;
};

TEST_F(ArrayListCall, Calls) {
  enum Null { None, Instance, Name, Lhs, Rhs };
  const std::string failsFrame = "|file " + dir() + "\\fails.q,name fails,line at 2.";
  struct Case {
    const char* function;
    int nargout;
    std::vector<double> inputs;
    Null null;
    int rc;
    std::string outputs;
    std::string lastError;  // message|frame|...
    int gatewayCalls;
  } cases[] = {
      {"plug", 0, {1}, None, 0, "", "<none>", 0},
      {"sumprod", 2, {2, 3}, None, 0, "5 6", "<none>", 0},
      {"holey", 2, {}, None, -1, "", "One or more output arguments not assigned during call to 'holey'.", 1},
      {"echo", 7, {1, 2, 3, 4, 5, 6, 7}, None, 0, "1 2 3 4 5 6 7", "<none>", 1},
      {"echo", 3, {1, kUnset, 3}, None, 0, "1 [] 3", "<none>", 1},
      {"fails", 1, {4}, None, -1, "", "Error using ==> fails at 2\nit failed 4" + failsFrame, 0},
      {"outer", 1, {}, None, -1, "",
       "Error using ==> fails at 2\nit failed 1" + failsFrame + "|file " + dir() + "\\outer.q,name outer,line at 3.", 0},
      {"mute", 1, {}, None, -1, "", "Unspecified error thrown", 1},
      {"echo", 1, {1}, Instance, -1, "", "Invalid input", 0},
      {"echo", 1, {1}, Name, -1, "", "Invalid input", 0},
      {"echo", 1, {1}, Lhs, -1, "", "Invalid input", 0},
      {"echo", 1, {1}, Rhs, -1, "", "Invalid input", 0},
      {"echo", -1, {1}, None, -1, "", "Invalid argument", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.function) + " nargout " + std::to_string(c.nargout));
    calls = 0;
    const long headers = ryLiveHeaderCount();
    const long handles = livePoolBlocks(sizeof(ArrayRef));
    {
      List rhs = inputList(c.inputs);
      std::vector<array_ref*> entries;
      for (size_t i = 1; i <= c.inputs.size(); ++i) {
        if (!std::isnan(c.inputs[i - 1])) entries.push_back(rhs->get(i));
      }
      array_buffer* lhs = kUntouched;
      const int rc = zancppFeval(c.null == Instance ? nullptr : q, c.null == Name ? nullptr : c.function,
                                 c.nargout, c.null == Lhs ? nullptr : &lhs,
                                 c.null == Rhs ? nullptr : rhs.get());
      EXPECT_EQ(rc, c.rc);
      EXPECT_EQ(lastErrorWithFrames(), c.lastError);
      EXPECT_EQ(calls, c.gatewayCalls);
      if (c.rc == 0) {
        ASSERT_NE(lhs, kUntouched);
        List out(lhs);
        EXPECT_EQ(out->size(), static_cast<size_t>(c.nargout));
        EXPECT_EQ(contents(out.get()), c.outputs);
      } else {
        EXPECT_EQ(lhs, kUntouched);
      }
      for (array_ref* h : entries) {
        EXPECT_EQ(refsOf(h), 2) << "the list's and this test's";
        h->release();
      }
    }
    // The instance's error keeps its stack as arrays of its own.
    zanSetLastErrIdAndMsg(q, "", "");
    EXPECT_EQ(ryLiveHeaderCount(), headers);
    EXPECT_EQ(livePoolBlocks(sizeof(ArrayRef)), handles);
  }
}

// "RxC re... | im..." of a numeric array: its dimensions and values.
std::string numericText(const ryArray* a) {
  std::string out = std::to_string(ryGetM(a)) + "x" + std::to_string(ryGetN(a));
  const size_t n = ryGetNumberOfElements(a);
  auto part = [&](const double* p) {
    for (size_t i = 0; i < n; ++i) out += " " + std::to_string(static_cast<int>(p[i]));
  };
  if (!ryIsDouble(a)) return out + " not double";
  part(ryGetPr(a));
  if (ryIsComplex(a)) {
    out += " |";
    part(ryGetPi(a));
  }
  return out;
}

std::string numericText(array_ref* h) {
  ArrayAccess access(h);
  return numericText(access.array());
}

// A 3 x 2 sparse double array storing (3,1) = 7 and (1,2) = 8, imaginary
// -7 and -8 when complex.
NativeArray sparseSource(bool complex) {
  NativeArray a(ryCreateSparse_730(3, 2, 2, complex ? ryCOMPLEX : ryREAL));
  size_t* jc = ryGetJc_730(a.get());
  jc[0] = 0, jc[1] = 1, jc[2] = 2;
  ryGetIr_730(a.get())[0] = 2, ryGetIr_730(a.get())[1] = 0;
  ryGetPr(a.get())[0] = 7, ryGetPr(a.get())[1] = 8;
  if (complex) ryGetPi(a.get())[0] = -7, ryGetPi(a.get())[1] = -8;
  return a;
}

// A 1 x 2 cell holding 7 and the column [1; 2]; a 1 x 1 struct whose field
// "a" holds 3 and "b" the column [1; 2].
NativeArray containerSource(bool isStruct) {
  auto column = [] {
    ryArray* c = ryCreateDoubleMatrix(2, 1, ryREAL);
    ryGetPr(c)[0] = 1, ryGetPr(c)[1] = 2;
    return c;
  };
  if (!isStruct) {
    NativeArray cell(ryCreateCellMatrix_730(1, 2));
    rySetCell_730(cell.get(), 0, ryCreateDoubleScalar(7));
    rySetCell_730(cell.get(), 1, column());
    return cell;
  }
  NativeArray s = structArray(1, 1, {"a", "b"});
  rySetField_730(s.get(), 0, "a", ryCreateDoubleScalar(3));
  rySetField_730(s.get(), 0, "b", column());
  return s;
}

// Views and element views passed as inputs: the function sees the values
// they show, and neither the call nor a change to its outputs reaches the
// objects they were taken from.
TEST_F(ArrayListCall, ViewAndElementInputs) {
  using Pick = std::function<array_ref*(array_ref*)>;
  enum Source { RealFull, ComplexFull, RealSparse, ComplexSparse, Cell, Struct };
  auto viewThen = [](Pick first, Pick then) -> Pick {
    return [first, then](array_ref* source) -> array_ref* {
      Handle view(first(source));
      return view ? then(view.get()) : nullptr;
    };
  };
  auto at = [](size_t row, size_t column) -> Pick {
    return [row, column](array_ref* h) {
      const size_t subscripts[2] = {row, column};
      return array_ref_get_int(h, 2, subscripts);
    };
  };
  auto field = [](const char* name) -> Pick {
    return [name](array_ref* h) {
      const size_t first = 1;
      return array_ref_get_const_char(h, name, 1, &first);
    };
  };
  const Pick fourth = [](array_ref* h) {
    const size_t k = 4;
    return array_ref_get_int(h, 1, &k);
  };
  struct Case {
    const char* name;
    Source source;
    Pick input;
    std::string seen;
  } cases[] = {
      {"real view of a complex array", ComplexFull, array_ref_real, "2x3 1 2 3 4 5 6"},
      {"imaginary view", ComplexFull, array_ref_imag, "2x3 -1 -2 -3 -4 -5 -6"},
      {"real of an imaginary view", ComplexFull, viewThen(array_ref_imag, array_ref_real), "2x3 -1 -2 -3 -4 -5 -6"},
      {"real view of a real array", RealFull, array_ref_real, "2x3 1 2 3 4 5 6"},
      {"element of a real array", RealFull, at(2, 3), "1x1 6"},
      {"element of a complex array", ComplexFull, at(2, 3), "1x1 6 | -6"},
      {"real of a complex element", ComplexFull, viewThen(at(2, 3), array_ref_real), "1x1 6"},
      {"imaginary of a complex element", ComplexFull, viewThen(at(2, 3), array_ref_imag), "1x1 -6"},
      {"element of an imaginary view", ComplexFull, viewThen(array_ref_imag, fourth), "1x1 -4"},
      {"element of a real view by a gathered list", ComplexFull,
       viewThen(array_ref_real, [](array_ref* v) { return gathered(v, 2, size_t{1}, size_t{2}); }), "1x1 3"},
      {"stored element of a sparse array", RealSparse, at(3, 1), "1x1 7"},
      {"element a sparse array does not store", RealSparse, at(2, 2), "1x1 0"},
      {"element of a complex sparse array", ComplexSparse, at(1, 2), "1x1 8 | -8"},
      {"imaginary of a complex sparse element", ComplexSparse, viewThen(at(3, 1), array_ref_imag), "1x1 -7"},
      {"element of the imaginary view of a sparse array", ComplexSparse, viewThen(array_ref_imag, at(1, 2)),
       "1x1 -8"},
      {"element reference of a cell array", Cell, at(1, 2), "2x1 1 2"},
      {"element of a cell element", Cell, viewThen(at(1, 2), at(2, 1)), "1x1 2"},
      {"field reference of a struct array", Struct, field("a"), "1x1 3"},
      {"real view of a struct field", Struct, viewThen(field("b"), array_ref_real), "2x1 1 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool sparse = c.source == RealSparse || c.source == ComplexSparse;
    const bool complex = c.source == ComplexFull || c.source == ComplexSparse;
    NativeArray made = c.source == Cell || c.source == Struct ? containerSource(c.source == Struct)
                       : sparse                               ? sparseSource(complex)
                                                              : doubleMatrix(2, 3, complex);
    NativeArray before(ryDuplicateArray(made.get()));
    auto* source = ArrayRef::adopt(zan::NativeArrayPtr(made.release()));
    Handle owner(source);
    {
      Handle input(c.input(source));
      ASSERT_NE(input, nullptr) << takeLastError();
      const int sourceRefs = refsOf(source), inputRefs = refsOf(input.get());
      List rhs = listOf({scalar(7)});
      ASSERT_EQ(rhs->add(input.get()), 0);
      array_buffer* lhs = nullptr;
      ASSERT_EQ(zancppFeval(q, "echo", 2, &lhs, rhs.get()), 0) << takeLastError();
      List out(lhs);
      Handle seen(out->get(2));
      EXPECT_EQ(numericText(seen.get()), c.seen);
      const double changed = 99;
      EXPECT_EQ(seen->set_numeric_ryDouble(&changed, 1), 0);
      rhs.reset();
      EXPECT_EQ(refsOf(input.get()), inputRefs);
      EXPECT_EQ(refsOf(source), sourceRefs);
    }
    EXPECT_TRUE(ryIsIdentical(source->native_array(), before.get()));
  }
}

// Every allocation of the native library that can fail during a call:
// the call either works whole or fails with *lhs untouched; the function
// never sees a missing input.
TEST_F(ArrayListCall, FailedAllocationsLoseNothing) {
  List rhs = listOf(2);
  const long headers = ryLiveHeaderCount();
  bool succeeded = false;
  for (long n = 1; n < 60 && !succeeded; ++n) {
    SCOPED_TRACE(n);
    array_buffer* lhs = kUntouched;
    ryFailNthAllocation(n);
    const int rc = zancppFeval(q, "echo", 2, &lhs, rhs.get());
    ryFailNthAllocation(0);
    takeLastError();
    if (rc != 0) {
      EXPECT_EQ(lhs, kUntouched);
      EXPECT_EQ(ryLiveHeaderCount(), headers);
      continue;
    }
    succeeded = true;
    List out(lhs);
    EXPECT_EQ(contents(out.get()), "1 2");
  }
  EXPECT_TRUE(succeeded);
  EXPECT_FALSE(sawNullInput);
  EXPECT_EQ(contents(rhs.get()), "1 2");
}

TEST_F(ArrayListCall, MissingInputCopyIsAFailure) {
  List rhs = listOf({scalar(1), CopyFailingHandle::make(2), scalar(3)});
  const long headers = ryLiveHeaderCount();
  array_buffer* lhs = kUntouched;
  EXPECT_EQ(zancppFeval(q, "echo", 3, &lhs, rhs.get()), -1);
  EXPECT_EQ(takeLastError(), "Memory allocation error");
  EXPECT_EQ(lhs, kUntouched);
  EXPECT_EQ(calls, 0) << "the function is not called with a missing input";
  EXPECT_EQ(ryLiveHeaderCount(), headers) << "the inputs made so far went";
  EXPECT_EQ(contents(rhs.get()), "1 2 3");
}

// A host's own list that claims more entries than an int counts.
class OversizedHostList final : public array_buffer {
 public:
  int addref() override { return 2; }
  int release() override { return 1; }
  size_t size() override { return static_cast<size_t>(INT_MAX) + 1; }
  array_ref* get(size_t) override {
    ++gets;
    return nullptr;
  }
  int set(size_t, array_ref*) override { return -1; }
  int add(array_ref*) override { return -1; }
  int remove(size_t) override { return -1; }
  int clear() override { return -1; }
  array_ref* to_cell(size_t, size_t) override { return nullptr; }
  int gets = 0;
};

TEST_F(ArrayListCall, InputCountBeyondAnIntIsRefused) {
  OversizedHostList rhs;
  array_buffer* lhs = kUntouched;
  EXPECT_EQ(zancppFeval(q, "echo", 1, &lhs, &rhs), -1);
  EXPECT_EQ(takeLastError(), "Invalid argument");
  EXPECT_EQ(rhs.gets, 0) << "refused before any input is read";
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(lhs, kUntouched);
}

TEST_F(ArrayListCall, GatewayUsesTheArrayInterfaceOnTheSameThread) {
  List rhs = listOf(0);
  withWatchdog([&] {
    array_buffer* lhs = nullptr;
    ASSERT_EQ(zancppFeval(q, "callback", 1, &lhs, rhs.get()), 0) << takeLastError();
    List out(lhs);
    EXPECT_EQ(contents(out.get()), "42");
  });
}

TEST_F(ArrayListCall, OtherThreadsWaitForTheCall) {
  List rhs = listOf(0);
  slowStarted = false;
  otherCreated = false;
  createdDuringCall = true;
  withWatchdog([&] {
    std::thread other([] {
      while (!slowStarted) std::this_thread::yield();
      array_ref* h = nullptr;
      EXPECT_EQ(zanGetScalarDouble(&h, 1, 0, 0), 0);
      otherCreated = true;
      if (h) h->release();
    });
    array_buffer* lhs = nullptr;
    EXPECT_EQ(zancppFeval(q, "slow", 1, &lhs, rhs.get()), 0);
    other.join();
    if (lhs) lhs->release();
  });
  EXPECT_FALSE(createdDuringCall) << "the other thread got the lock during the call";
  EXPECT_TRUE(otherCreated);
}

TEST_F(ArrayListCall, ArrayToString) {
  NativeArray empty(ryCreateDoubleMatrix(0, 0, ryREAL));
  NativeArray five(ryCreateDoubleScalar(5));
  NativeArray matrix = doubleMatrix(2, 3);
  struct Case {
    const ryArray* array;
    bool out;
    int rc;
    std::string text;
    std::string lastError;
  } cases[] = {
      {empty.get(), true, 0, "[]", "<none>"},
      {five.get(), true, 0, "5", "<none>"},
      {matrix.get(), true, 0, "   1   3   5\n   2   4   6", "<none>"},
      {nullptr, true, -1, "", "Invalid input"},
      {five.get(), false, -1, "", "Invalid input"},
  };
  const long texts = CoTaskMemLiveBlockCount();
  for (const Case& c : cases) {
    char* text = reinterpret_cast<char*>(0x10);
    const int rc = zancppArrayToString(c.array, c.out ? &text : nullptr);
    EXPECT_EQ(rc, c.rc);
    EXPECT_EQ(takeLastError(), c.lastError);
    if (rc != 0) {
      EXPECT_EQ(text, reinterpret_cast<char*>(0x10));
      continue;
    }
    std::string got(text);
    zancppFreeString(text);
    EXPECT_EQ(got, c.text);
  }
  EXPECT_EQ(CoTaskMemLiveBlockCount(), texts);

  char* text = nullptr;
  CoTaskMemFailAllocation(1);
  EXPECT_EQ(zancppArrayToString(five.get(), &text), -1);
  EXPECT_EQ(takeLastError(), "Memory allocation error");
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(CoTaskMemLiveBlockCount(), texts);
  CoTaskMemFailAllocation(0);
}

// A host process starts the sample archive through the cache and calls it.
TEST(ArrayListCallHost, SampleComponent) {
  zantest::TempDir scratch;
  const zantest::ProgramRun r = zantest::runProgram(
      {ARRAY_FEVAL_HOST, SAMPLE_ARCHIVE},
      zantest::settingVariables({"QOB_CACHE_ROOT=" + zantest::toSys(scratch / "cacheroot"),
                                 "XDG_CONFIG_HOME=" + (scratch / "config")}));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "sumdiff 0 size 2: 12 2\n"
            "fail -1 lhs untouched\n"
            "message: Error using ==> fail at 3\n"
            "The sample component failed on purpose (code 7).\n"
            "frame: fail.q,name fail,line at 3.\n"
            "arrays back yes, texts back yes\n");
}

}  // namespace
