#include "core/stack_trace.h"

#include <gtest/gtest.h>

#include <string>

#include "core/engine_instance_fixture.h"
#include "kit/allocator.h"
#include "ry/ry.h"
#include "zanqob/feval.h"
#include "zanqob/instance.h"

namespace {

using StackTrace = InstanceTest;

TEST_F(StackTrace, OneLinePerFrameInnermostFirst) {
  write("outer.q", "function outer()\ninner(1);\n");
  write("inner.q", "function inner(x)\ny = x;\nerror('tests:inner', 'deep');\n");
  qobInstance* q = make();
  ASSERT_FALSE(zanFeval(q, "outer", 0, nullptr, 0, nullptr));
  const long blocks = ktLiveBlockCount();
  char** frames = nullptr;
  ASSERT_EQ(zanGetStackTrace(q, &frames), 2);
  EXPECT_EQ(std::string(frames[0]), "file " + dir() + "\\inner.q,name inner,line at 3.");
  EXPECT_EQ(std::string(frames[1]), "file " + dir() + "\\outer.q,name outer,line at 2.");
  EXPECT_TRUE(zanFreeStackTrace(&frames, 2));
  EXPECT_EQ(ktLiveBlockCount(), blocks);
}

TEST_F(StackTrace, NoErrorOrNoStackLeavesTheOutputAlone) {
  qobInstance* q = make();
  char** frames = reinterpret_cast<char**>(0x1);
  EXPECT_EQ(zanGetStackTrace(q, &frames), 0) << "no error yet";
  zanSetLastErrIdAndMsg(q, "host:id", "an error without stack");
  EXPECT_EQ(zanGetStackTrace(q, &frames), 0);
  EXPECT_EQ(frames, reinterpret_cast<char**>(0x1));
  EXPECT_EQ(zanGetStackTrace(nullptr, &frames), 0);
  EXPECT_EQ(zanGetStackTrace(q, nullptr), 0);
}

TEST_F(StackTrace, FreeRefusesWhatItCannotFree) {
  char** none = nullptr;
  EXPECT_FALSE(zanFreeStackTrace(nullptr, 1));
  EXPECT_FALSE(zanFreeStackTrace(&none, 1));
  char** one = static_cast<char**>(ktMalloc(sizeof(char*)));
  one[0] = static_cast<char*>(ktMalloc(4));
  const long blocks = ktLiveBlockCount();
  EXPECT_FALSE(zanFreeStackTrace(&one, 0));
  EXPECT_FALSE(zanFreeStackTrace(&one, -1));
  EXPECT_EQ(ktLiveBlockCount(), blocks) << "nothing was freed";
  EXPECT_TRUE(zanFreeStackTrace(&one, 1));
  EXPECT_EQ(ktLiveBlockCount(), blocks - 2);
}

// Frames built by hand: every kind of field value.
class FrameLines : public NativeArrayTest {};

TEST_F(FrameLines, EachFieldShowsItsOwnValue) {
  const char* names[] = {"name", "line", "column"};
  NativeArray stack(ryCreateStructMatrix_730(1, 1, 3, names));
  rySetField_730(stack.get(), 0, "name", ryCreateString("foo"));
  rySetField_730(stack.get(), 0, "line", ryCreateDoubleScalar(12));
  rySetField_730(stack.get(), 0, "column", ryCreateDoubleScalar(7.6));
  EXPECT_EQ(zanStackFrameLine(stack.get(), 0), "name foo,line at 12,column at 8.");
}

TEST_F(FrameLines, OddValuesGiveAClearText) {
  const char* names[] = {"empty", "missing", "cell", "logical", "blank"};
  NativeArray stack(ryCreateStructMatrix_730(1, 1, 5, names));
  rySetField_730(stack.get(), 0, "empty", ryCreateDoubleMatrix(0, 0, ryREAL));
  rySetField_730(stack.get(), 0, "cell", ryCreateCellMatrix_730(1, 1));
  rySetField_730(stack.get(), 0, "logical", ryCreateLogicalScalar(1));
  rySetField_730(stack.get(), 0, "blank", ryCreateString(""));
  EXPECT_EQ(zanStackFrameLine(stack.get(), 0),
            "empty [],missing [],cell <cell>,logical <logical>,blank [].");
}

TEST_F(FrameLines, AStackWithoutFieldsGivesEmptyLines) {
  NativeArray stack(ryCreateStructMatrix_730(2, 1, 0, nullptr));
  EXPECT_EQ(zanStackFrameLine(stack.get(), 1), "");
}

}  // namespace
