#include "zanqob/instance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/engine_instance_fixture.h"
#include "kit/allocator.h"
#include "qob/figures.h"
#include "ry/ry.h"
#include "zanqob/feval.h"

namespace {

std::vector<std::string> pathOf(qobInstance* q) {
  std::vector<std::string> dirs;
  for (const char* const* d = zanGetInstancePath(q); d && *d; ++d) dirs.emplace_back(*d);
  return dirs;
}

class InstanceOperations : public InstanceTest {
 protected:
  void SetUp() override {
    InstanceTest::SetUp();
    write("a/.keep", "");
    write("b/.keep", "");
    write("fails.q", "function fails()\nx = 1;\nerror('tests:fails', 'it failed');\n");
    q = make();
    a = dir() + "\\a";
    b = dir() + "\\b";
  }
  qobInstance* q = nullptr;
  std::string a, b;
};

TEST_F(InstanceOperations, AddPathPutsANewDirectoryFirstAndLeavesAKnownOneInPlace) {
  ASSERT_TRUE(zanAddPath(q, a.c_str()));
  ASSERT_TRUE(zanAddPath(q, b.c_str()));
  EXPECT_EQ(pathOf(q), (std::vector<std::string>{b, a, dir()}));
  EXPECT_TRUE(zanAddPath(q, a.c_str())) << "already there: true, and nothing moves";
  EXPECT_EQ(pathOf(q), (std::vector<std::string>{b, a, dir()}));
  EXPECT_FALSE(zanAddPath(q, ""));
  EXPECT_FALSE(zanAddPath(q, nullptr));
  EXPECT_FALSE(zanAddPath(nullptr, a.c_str()));
}

TEST_F(InstanceOperations, RemovePathOnlyRemovesWhatIsThere) {
  ASSERT_TRUE(zanAddPath(q, a.c_str()));
  EXPECT_TRUE(zanRemovePath(q, a.c_str()));
  EXPECT_EQ(pathOf(q), (std::vector<std::string>{dir()}));
  EXPECT_FALSE(zanRemovePath(q, a.c_str()));
  EXPECT_FALSE(zanRemovePath(q, ""));
  EXPECT_FALSE(zanRemovePath(nullptr, a.c_str()));
}

TEST_F(InstanceOperations, ChangeDirectory) {
  ASSERT_TRUE(zanChangeDirectory(q, a.c_str()));
  EXPECT_EQ(std::string(zanGetInstanceCWD(q)), a);
  EXPECT_FALSE(zanChangeDirectory(q, (dir() + "\\missing").c_str()));
  EXPECT_EQ(std::string(zanGetInstanceCWD(q)), a);
  EXPECT_FALSE(zanChangeDirectory(q, nullptr));
  EXPECT_FALSE(zanChangeDirectory(nullptr, a.c_str()));
  EXPECT_TRUE(printed.empty()) << printed;
}

TEST_F(InstanceOperations, PathQueriesOfNoInstancePrintWhy) {
  EXPECT_EQ(zanGetInstancePath(nullptr), nullptr);
  EXPECT_NE(printed.find("Getting Instance Path: Invalid QOB handle\n"), std::string::npos) << printed;
  EXPECT_EQ(zanGetInstanceCWD(nullptr), nullptr);
  EXPECT_NE(printed.find("Getting Instance CWD: Invalid QOB handle\n"), std::string::npos) << printed;
}

TEST_F(InstanceOperations, GlobalsAreExchangedAsSharedCopies) {
  NativeArray value(ryCreateDoubleScalar(42));
  ASSERT_TRUE(zanSetGlobal(q, "answer", value.get()));
  ryArray* got = nullptr;
  ASSERT_TRUE(zanGetGlobal(q, "answer", &got));
  NativeArray owned(got);
  EXPECT_NE(got, value.get());
  EXPECT_EQ(scalarOf(got), 42);
  got = reinterpret_cast<ryArray*>(0x1);
  EXPECT_FALSE(zanGetGlobal(q, "nothing", &got));
  EXPECT_EQ(got, nullptr);
  EXPECT_FALSE(zanSetGlobal(q, "not a name", value.get())) << "the engine refuses the name";
  EXPECT_FALSE(zanSetGlobal(q, "x", nullptr));
  EXPECT_FALSE(zanGetGlobal(nullptr, "answer", &got));
}

TEST_F(InstanceOperations, LastErrorOfTheInstance) {
  EXPECT_EQ(zanGetLastErrorCode(q), nullptr);
  EXPECT_FALSE(zanFeval(q, "fails", 0, nullptr, 0, nullptr));
  EXPECT_STREQ(zanGetLastErrorCode(q), "it failed");
  EXPECT_STREQ(zanGetLastErrorMessage(q), "Error using ==> fails at 3\nit failed");
  zanSetLastErrIdAndMsg(q, "host:said", "host text");
  EXPECT_STREQ(zanGetLastErrorCode(q), "host text");
  const char* id = nullptr;
  q->GetLastError(&id);
  EXPECT_STREQ(id, "host:said");
  EXPECT_EQ(zanGetLastErrorCode(nullptr), nullptr);
  EXPECT_EQ(zanGetLastErrorMessage(nullptr), nullptr);
  zanSetLastErrIdAndMsg(nullptr, "x", "y");
}

TEST_F(InstanceOperations, NativeLastErrorIsForwarded) {
  rySetLastErrIdAndMsg("ry:id", "ry message");
  const char *id = nullptr, *message = nullptr;
  EXPECT_EQ(zanGetLastErrIdAndMsg(&id, &message), 1);
  EXPECT_STREQ(id, "ry:id");
  EXPECT_STREQ(message, "ry message");
  rySetLastErrIdAndMsg(nullptr, nullptr);
}

std::string handlerText;
int collect(const char* text) {
  handlerText += text;
  return 0;
}

TEST_F(InstanceOperations, PrintAndErrorHandlersReplaceTheInstancesOwn) {
  handlerText.clear();
  zanSetPrintHandler(q, collect);
  ASSERT_TRUE(q->EvalString("disp('hello')"));
  EXPECT_EQ(handlerText, "hello\n");
  EXPECT_TRUE(printed.empty());
  handlerText.clear();
  zanSetErrorHandler(q, collect);
  ASSERT_TRUE(q->EvalString("fprintf(2, 'oops')"));
  EXPECT_EQ(handlerText, "oops");
  zanSetPrintHandler(nullptr, collect);
}

TEST_F(InstanceOperations, ActivationsFiguresAndExternalFunctions) {
  qobInstance* other = make();
  ASSERT_EQ(zanGetActiveQOB(), other);
  EXPECT_TRUE(zanPushActivation(q));
  EXPECT_EQ(zanGetActiveQOB(), q);
  EXPECT_EQ(zanGetActiveID(), zanGetID(q));
  EXPECT_TRUE(zanPopActivation(q));
  EXPECT_EQ(zanGetActiveQOB(), other);
  EXPECT_FALSE(zanPushActivation(nullptr));
  EXPECT_FALSE(zanPopActivation(nullptr));

  ASSERT_TRUE(q->EvalString("figure; figure;"));
  EXPECT_EQ(qob_figure_count(), 2);
  zanKillAllFigures(q);
  EXPECT_EQ(qob_figure_count(), 0);
  zanWaitForFiguresToDie(q);

  auto seven = [](int, ryArray* plhs[], int, const ryArray**) { plhs[0] = ryCreateDoubleScalar(7); };
  ASSERT_TRUE(zanRegisterExternalFunction(q, "seven", seven));
  ryArray* out = nullptr;
  ASSERT_TRUE(zanFeval(q, "seven", 1, &out, 0, nullptr));
  EXPECT_EQ(scalarOf(out), 7);
  ryDestroyArray(out);
  EXPECT_FALSE(zanRegisterExternalFunction(nullptr, "seven", seven));
}

TEST_F(InstanceOperations, IdentityAndVersion) {
  EXPECT_GT(zanGetID(q), 0);
  EXPECT_EQ(zanGetID(nullptr), 0);
  const char* version = nullptr;
  ASSERT_TRUE(zanGetQOBVersion(&version));
  EXPECT_STREQ(version, "7.13");
  EXPECT_FALSE(zanGetQOBVersion(nullptr));
  detach(q);
  EXPECT_EQ(zanGetActiveQOB(), nullptr);
  EXPECT_EQ(zanGetActiveID(), 0);
}

}  // namespace
