#include <dlfcn.h>

#include <filesystem>

#include "engine_fixture.h"
#include "qob/script_value.h"
#include "ry/ry.h"
#include "ry/testing.h"

using qob::script::Value;

namespace {

double scalar(ryArray* a) { return ryGetPr(a)[0]; }

const char* kStartupCheck =
    "if (exist('startup','file') == 2) ||...\n   (exist('startup','file') == 6)\n  startup\nend\n";

// Input arrays that stay the test's own.
struct Inputs {
  explicit Inputs(std::initializer_list<double> values) {
    for (double v : values) arrays.push_back(ryCreateDoubleScalar(v));
  }
  ~Inputs() {
    for (ryArray* a : arrays) ryDestroyArray(a);
  }
  std::vector<ryArray*> arrays;
};

void echoGateway(int nlhs, ryArray* plhs[], int nrhs, const ryArray* prhs[]) {
  (void)nlhs;
  plhs[0] = ryCreateDoubleScalar(100.0 + nrhs + (nrhs ? ryGetPr(prhs[0])[0] : 0));
}

}  // namespace

TEST_F(EngineTest, AFunctionFileGivesBothOutputsToTheCaller) {
  write("sumprod.q",
        "function [s, p] = sumprod(a, b)\n"
        "% sum and product; the product only when asked for\n"
        "s = a + b;\n"
        "if nargout > 1\n"
        "  p = a * b;\n"
        "end\n");
  qobInstance* q = make();
  Inputs in{2, 3};
  long before = ryLiveHeaderCount();
  ryArray* out[2] = {nullptr, nullptr};
  ASSERT_TRUE(q->CallZELCORFunction("sumprod", 2, out, 2, in.arrays.data())) << q->GetLastError();
  EXPECT_EQ(scalar(out[0]), 5);
  EXPECT_EQ(scalar(out[1]), 6);
  ryDestroyArray(out[0]);
  ryDestroyArray(out[1]);

  // With no outputs asked for, the first output is still handed back.
  ryArray* first = nullptr;
  ASSERT_TRUE(q->CallZELCORFunction("sumprod", 0, &first, 2, in.arrays.data()));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(scalar(first), 5);
  ryDestroyArray(first);
  EXPECT_EQ(ryLiveHeaderCount(), before) << "the call leaked or freed arrays it does not own";

  ryArray* three[3] = {};
  EXPECT_FALSE(q->CallZELCORFunction("sumprod", 3, three, 2, in.arrays.data()));
  EXPECT_STREQ(q->GetLastError(), "Too many output arguments.");
  Inputs extra{1, 2, 3};
  EXPECT_FALSE(q->CallZELCORFunction("sumprod", 1, three, 3, extra.arrays.data()));
  EXPECT_STREQ(q->GetLastError(), "Too many input arguments.");
}

TEST_F(EngineTest, AnOutputLeftUnassignedIsAnErrorNamingIt) {
  write("half.q", "function [a, b] = half(x)\na = x;\n");
  qobInstance* q = make();
  Inputs in{1};
  ryArray* out[2] = {};
  EXPECT_FALSE(q->CallZELCORFunction("half", 2, out, 1, in.arrays.data()));
  EXPECT_STREQ(q->GetLastError(), "Output argument 'b' not assigned during call to 'half'.");
  EXPECT_EQ(out[0], nullptr);
  EXPECT_EQ(out[1], nullptr);
}

TEST_F(EngineTest, APluginOnTheSearchPathIsLoadedAndCalled) {
  std::filesystem::create_directories(posixDir() + "/plugins");
  std::filesystem::copy_file(QOB_TEST_PLUGIN, posixDir() + "/plugins/twice.vek");
  qobInstance* q = make({dir() + "\\plugins"});
  Inputs in{21};
  ryArray* out = nullptr;
  ASSERT_TRUE(q->CallZELCORFunction("twice", 1, &out, 1, in.arrays.data())) << q->GetLastError();
  EXPECT_EQ(scalar(out), 42);
  ryDestroyArray(out);
  EXPECT_EQ(value(q, "exist('twice')"), "3");
  EXPECT_EQ(value(q, "which('twice')"), dir() + "\\plugins\\twice.vek");
  EXPECT_EQ(value(q, "twice([1 2; 3 4])"), "2  4\n6  8");

  // An interpreter error raised by the plug-in becomes the last error.
  EXPECT_FALSE(q->CallZELCORFunction("twice", 1, &out, 0, nullptr));
  const char* id = nullptr;
  EXPECT_STREQ(q->GetLastError(&id), "twice takes one double, not 0");
  EXPECT_STREQ(id, "twice:usage");
}

TEST_F(EngineTest, AFileThatIsNotAPluginFailsCleanly) {
  write("broken.vek", "not a shared library");
  qobInstance* q = make();
  ryArray* out = nullptr;
  EXPECT_FALSE(q->CallZELCORFunction("broken", 1, &out, 0, nullptr));
  const char* id = nullptr;
  q->GetLastError(&id);
  EXPECT_STREQ(id, "ZELCOR:vek:LoadFailed");
  EXPECT_EQ(out, nullptr);
}

TEST_F(EngineTest, NamesResolveRegisteredThenBuiltInThenPluginThenScript) {
  std::filesystem::copy_file(QOB_TEST_PLUGIN, posixDir() + "/twice.vek");
  write("twice.q", "function y = twice(x)\ny = -1;\n");
  write("disp.q", "function disp(x)\nerror('should not run');\n");
  write("onlyscript.q", "function y = onlyscript\ny = 7;\n");
  qobInstance* q = make();
  EXPECT_EQ(value(q, "twice(4)"), "8") << "a plug-in comes before a script of the same name";
  run(q, "disp(1)");
  EXPECT_EQ(printed, "1\n") << "a built-in comes before a script of the same name";
  EXPECT_EQ(value(q, "onlyscript"), "7");
  ASSERT_TRUE(qobRegisterExternalFunction(q, "twice", echoGateway));
  EXPECT_EQ(value(q, "twice(4)"), "105") << "a registered function comes first";
  EXPECT_FALSE(qobRegisterExternalFunction(q, "../escape", echoGateway));
  EXPECT_FALSE(qobRegisterExternalFunction(nullptr, "x", echoGateway));
}

TEST_F(EngineTest, NamesThatAreNotFunctionNamesNeverReachTheFileSystem) {
  write("sub/inner.q", "function y = inner\ny = 1;\n");
  qobInstance* q = make();
  ryArray* out = nullptr;
  for (const char* name : {"sub\\inner", "sub/inner", "..", "inner.q", ""}) {
    EXPECT_FALSE(q->CallZELCORFunction(name, 1, &out, 0, nullptr)) << name;
  }
  EXPECT_EQ(out, nullptr);
}

TEST_F(EngineTest, TheStartupCheckRunsAStartupScriptOnlyWhenThereIsOne) {
  qobInstance* without = make();
  EXPECT_TRUE(without->EvalString(kStartupCheck)) << without->GetLastError();
  EXPECT_EQ(printed, "");

  write("startup.q", "% component start-up\ndisp('started')\nstartedAt = 1;\n");
  qobInstance* with = make();
  EXPECT_TRUE(with->EvalString(kStartupCheck)) << with->GetLastError();
  EXPECT_EQ(printed, "started\n");
  // A script runs in the caller's workspace: here the base workspace.
  EXPECT_EQ(value(with, "startedAt"), "1");
}

TEST_F(EngineTest, ErrorWithAnIdentifierSetsTheLastErrorAndItsStack) {
  write("outer.q", "function outer\n  x = 1;\n  inner(x);\n");
  write("inner.q", "function inner(x)\n\nerror('a:b','msg');\n");
  qobInstance* q = make();
  EXPECT_FALSE(q->CallZELCORFunction("outer", 0, nullptr, 0, nullptr));
  const char* id = nullptr;
  EXPECT_STREQ(q->GetLastError(&id), "msg");
  EXPECT_STREQ(id, "a:b");
  EXPECT_STREQ(q->GetLastErrorMessageWithLineNumber(), "Error using ==> inner at 3\nmsg");

  const qobErrorState* state = q->GetErrorState();
  ASSERT_NE(state, nullptr);
  const ryArray* stack = state->stack();
  ASSERT_NE(stack, nullptr);
  ASSERT_TRUE(ryIsStruct(stack));
  ASSERT_EQ(ryGetNumberOfElements(stack), 2u);
  auto field = [&](size_t frame, const char* name) { return ryGetField_730(stack, frame, name); };
  char* innerName = ryArrayToString(field(0, "name"));
  char* outerName = ryArrayToString(field(1, "name"));
  char* innerFile = ryArrayToString(field(0, "file"));
  EXPECT_STREQ(innerName, "inner");
  EXPECT_STREQ(outerName, "outer");
  EXPECT_EQ(std::string(innerFile), dir() + "\\inner.q");
  EXPECT_EQ(ryGetPr(field(0, "line"))[0], 3);
  EXPECT_EQ(ryGetPr(field(1, "line"))[0], 3);
  ryFree(innerName);
  ryFree(outerName);
  ryFree(innerFile);

  // A formatted message without an identifier.
  EXPECT_FALSE(q->EvalString("error('value %d is bad', 7)"));
  EXPECT_STREQ(q->GetLastError(&id), "value 7 is bad");
  EXPECT_STREQ(id, "");
  EXPECT_EQ(q->GetErrorState()->stack(), nullptr) << "no script function was running";
}

TEST_F(EngineTest, ParseErrorsNameTheirLineAndNeverCrash) {
  write("bad.q", "function y = bad\ny = 1;\nif y\n  y = (2 + ;\nend\n");
  qobInstance* q = make();
  ryArray* out = nullptr;
  EXPECT_FALSE(q->CallZELCORFunction("bad", 1, &out, 0, nullptr));
  const char* id = nullptr;
  std::string message = q->GetLastError(&id);
  EXPECT_STREQ(id, "ZELCOR:ParseError");
  EXPECT_NE(message.find("bad.q"), std::string::npos) << message;
  EXPECT_NE(message.find("line 4"), std::string::npos) << message;

  EXPECT_FALSE(q->EvalString("x = 1;\ny = [1 2\n"));
  EXPECT_NE(std::string(q->GetLastError()).find("line 2"), std::string::npos) << q->GetLastError();
  // The instance keeps working afterwards.
  EXPECT_EQ(value(q, "1 + 1"), "2");
}

TEST_F(EngineTest, AChangedScriptFileIsReadAgain) {
  write("version.q", "function v = version\nv = 1;\n");
  qobInstance* q = make();
  EXPECT_EQ(value(q, "version"), "1");
  write("version.q", "function v = version\nv = 22;\n");
  EXPECT_EQ(value(q, "version"), "22");
}

TEST_F(EngineTest, TheLibrarysTableOfBuiltInsIsFoundOnceItIsLoaded) {
  qobInstance* q = make();
  write("getqobuserdata.q", "function y = getqobuserdata(k)\ny = 'script';\n");
  EXPECT_EQ(value(q, "getqobuserdata('k')"), "script") << "nothing offers the table yet";
  // Left loaded: the engine keeps the table once it has found it.
  void* table = dlopen(QOB_TEST_GATEWAY_TABLE, RTLD_NOW | RTLD_GLOBAL);
  ASSERT_NE(table, nullptr) << dlerror();
  EXPECT_EQ(value(q, "getqobuserdata('k')"), "first with one input");
  EXPECT_EQ(value(q, "setqobuserdata"), "second");
  EXPECT_EQ(value(q, "exist('setqobuserdata')"), "5");
  EXPECT_EQ(value(q, "which('getqobuserdata')"), "built-in (getqobuserdata)");
}

// The sequence with which a component's Java class path is added: save a
// warning's state, switch it off, add the entries, put the state back.
TEST_F(EngineTest, AWarningStateQueriedByCallCanBeHandedBackToRestoreIt) {
  qobInstance* q = make();
  const char* id = "ZELCOR:javaclasspath:jarAlreadySpecified";
  ryArray* query = ryCreateString("query");
  ryArray* off = ryCreateString("off");
  ryArray* ident = ryCreateString(id);
  ryArray* saved = nullptr;
  ryArray* queryArgs[] = {query, ident};
  ASSERT_TRUE(q->CallZELCORFunction("warning", 1, &saved, 2, queryArgs)) << q->GetLastError();
  ryArray* offArgs[] = {off, ident};
  ASSERT_TRUE(q->CallZELCORFunction("warning", 0, nullptr, 2, offArgs));
  run(q, std::string("w = warning('query', '") + id + "');");
  EXPECT_EQ(value(q, "w.state"), "off");

  ryArray* cell = ryCreateCellMatrix_730(1, 2);
  rySetCell_730(cell, 0, ryCreateString("\\a\\one.jar"));
  rySetCell_730(cell, 1, ryCreateString("\\b"));
  ryArray* end = ryCreateString("-end");
  ryArray* addArgs[] = {cell, end};
  ASSERT_TRUE(q->CallZELCORFunction("javaaddpath", 0, nullptr, 2, addArgs)) << q->GetLastError();
  EXPECT_EQ(q->javaClassPath(), (std::vector<std::string>{"\\a\\one.jar", "\\b"}));

  ASSERT_TRUE(q->CallZELCORFunction("warning", 0, nullptr, 1, &saved));
  run(q, std::string("w = warning('query', '") + id + "');");
  EXPECT_EQ(value(q, "w.state"), "on");
  for (ryArray* a : {query, off, ident, saved, cell, end}) ryDestroyArray(a);
}
