#include "zanqob/user_data.h"

#include <gtest/gtest.h>

#include <string>

#include "core/engine_instance_fixture.h"
#include "qob/instance_data.h"
#include "ry/ry.h"
#include "zanqob/feval.h"
#include "zanqob/instance.h"

namespace {

class UserData : public InstanceTest {
 protected:
  void SetUp() override {
    InstanceTest::SetUp();
    q = make();
  }
  // The display text of one expression evaluated in the instance.
  std::string eval(const std::string& expression) {
    ryArray* out = nullptr;
    if (!q->EvalString(expression.c_str(), 1, &out)) return std::string("error: ") + q->GetLastError();
    NativeArray owned(out);
    if (ryIsChar(out)) return textOf(out);
    if (ryIsDouble(out) && ryGetNumberOfElements(out) == 1) return std::to_string(scalarOf(out));
    return std::string(ryGetClassName(out)) + " " + std::to_string(ryGetM(out)) + "x" +
           std::to_string(ryGetN(out));
  }
  qobInstance* q = nullptr;
};

TEST_F(UserData, HostStoresASharedCopyAndReadsBackAnother) {
  NativeArray value(ryCreateDoubleScalar(3));
  ASSERT_TRUE(zanSetQOBUserData(zanGetID(q), "k", value.get()));
  NativeArray got(zanGetQOBUserData(-1, "k"));
  ASSERT_NE(got, nullptr);
  EXPECT_NE(got.get(), value.get());
  EXPECT_EQ(ryGetPr(got.get()), ryGetPr(value.get())) << "the same data, not a deep copy";
  EXPECT_EQ(zanGetQOBUserData(-1, "never set"), nullptr);
}

TEST_F(UserData, StoredCopyIsMarkedKeptAndReplacedOnASecondSet) {
  NativeArray first(ryCreateDoubleScalar(1)), second(ryCreateDoubleScalar(2));
  ASSERT_TRUE(zanSetQOBUserData(-1, "k", first.get()));
  const long headers = ryLiveHeaderCount();
  ASSERT_TRUE(zanSetQOBUserData(-1, "k", second.get()));
  EXPECT_EQ(ryLiveHeaderCount(), headers) << "the first stored copy was destroyed";
  NativeArray got(zanGetQOBUserData(-1, "k"));
  EXPECT_EQ(scalarOf(got.get()), 2);
  // The scope mark is on the map's own copy, not on the caller's array.
  EXPECT_EQ(ryGetArrayScope(second.get()), 1);
}

TEST_F(UserData, StoredArraysGoWithTheInstance) {
  const long headers = ryLiveHeaderCount();
  {
    NativeArray value(ryCreateString("kept until the instance goes"));
    ASSERT_TRUE(zanSetQOBUserData(-1, "k", value.get()));
  }
  EXPECT_EQ(ryLiveHeaderCount(), headers + 1);
  detach(q);
  q = nullptr;
  EXPECT_EQ(ryLiveHeaderCount(), headers);
}

TEST_F(UserData, NoSuchInstanceIsReported) {
  NativeArray value(ryCreateDoubleScalar(1));
  EXPECT_FALSE(zanSetQOBUserData(9999, "k", value.get()));
  EXPECT_EQ(zanGetQOBUserData(9999, "k"), nullptr);
  size_t first = printed.find("Unable to locate a valid QOB instance.");
  ASSERT_NE(first, std::string::npos) << printed;
  EXPECT_NE(printed.find("Unable to locate a valid QOB instance.", first + 1), std::string::npos);
  EXPECT_FALSE(zanSetQOBUserData(-1, nullptr, value.get()));
  EXPECT_FALSE(zanSetQOBUserData(-1, "k", nullptr));
}

TEST_F(UserData, ScriptReadsAndWritesThroughTheBuiltIns) {
  NativeArray value(ryCreateString("from the host"));
  ASSERT_TRUE(zanSetQOBUserData(-1, "greeting", value.get()));
  EXPECT_EQ(eval("getqobuserdata('greeting')"), "from the host");
  EXPECT_EQ(eval("getqobuserdata('unset')"), "double 1x0");
  ASSERT_TRUE(q->EvalString("setqobuserdata('answer', 6 * 7)")) << q->GetLastError();
  NativeArray answer(zanGetQOBUserData(-1, "answer"));
  EXPECT_EQ(scalarOf(answer.get()), 42);
  write("roundtrip.q",
        "function y = roundtrip(x)\n"
        "setqobuserdata('kept', x);\n"
        "y = getqobuserdata('kept');\n");
  NativeArray in(ryCreateDoubleScalar(5));
  ryArray* inputs[1] = {in.get()};
  ryArray* out = nullptr;
  ASSERT_TRUE(zanFeval(q, "roundtrip", 1, &out, 1, inputs));
  NativeArray owned(out);
  EXPECT_EQ(scalarOf(out), 5);
}

TEST_F(UserData, BuiltInsRefuseBadArguments) {
  struct Case {
    const char* text;
    const char* identifier;
  };
  for (Case c : {Case{"getqobuserdata(3)", "ZELCOR:getqobuserdata:BadKeyType"},
                 Case{"setqobuserdata({1}, 2)", "ZELCOR:setqobuserdata:BadKeyType"},
                 Case{"getqobuserdata()", nullptr}, Case{"getqobuserdata('a', 'b')", nullptr},
                 Case{"[a, b] = getqobuserdata('a')", nullptr}, Case{"setqobuserdata('a')", nullptr},
                 Case{"setqobuserdata('a', 1, 2)", nullptr},
                 Case{"x = setqobuserdata('a', 1)", nullptr}}) {
    EXPECT_FALSE(q->EvalString(c.text)) << c.text;
    const char* id = nullptr;
    const std::string message = q->GetLastError(&id) ? q->GetLastError() : "";
    if (c.identifier) {
      EXPECT_STREQ(id, c.identifier) << c.text;
      EXPECT_NE(message.find("Keys must be strings."), std::string::npos) << message;
      EXPECT_NE(message.find(c.text[0] == 'g' ? "'double'" : "'cell'"), std::string::npos) << message;
    }
  }
}

}  // namespace
