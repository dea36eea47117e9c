#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine_instance_fixture.h"
#include "ry/ry.h"
#include "zanqob/user_data.h"

namespace {

class CommandLineUserData : public InstanceTest {
 protected:
  void SetUp() override {
    InstanceTest::SetUp();
    q = make();
  }
  // Runs the walk over the arguments; returns those left.
  std::vector<std::string> run(std::vector<const char*> args) {
    std::vector<char*> argv;
    for (const char* a : args) argv.push_back(const_cast<char*>(a));
    int n = zanSetCmdLineUserData(-1, static_cast<int>(argv.size()), argv.data());
    std::vector<std::string> left;
    for (int i = 0; i < n; ++i) left.emplace_back(argv[i] ? argv[i] : "<null>");
    return left;
  }
  std::string stored(const char* key) {
    NativeArray value(zanGetQOBUserData(-1, key));
    return value ? textOf(value.get()) : "<none>";
  }
  qobInstance* q = nullptr;
};

using Args = std::vector<std::string>;

TEST_F(CommandLineUserData, PairIsStoredAndRemoved) {
  EXPECT_EQ(run({"prog", "-qobuserdata", "StartUpType:Command Line", "x"}), (Args{"prog", "x"}));
  EXPECT_EQ(stored("StartUpType"), "Command Line");
  EXPECT_TRUE(printed.empty()) << printed;
}

TEST_F(CommandLineUserData, ValuesKeepLaterColonsAndMayBeEmpty) {
  EXPECT_EQ(run({"-QobUserData", "a:b:c", "-QOBUSERDATA", "e:", "-qobuserdata", "n:x\ny"}),
            Args{});
  EXPECT_EQ(stored("a"), "b:c");
  EXPECT_EQ(stored("e"), "");
  EXPECT_EQ(stored("n"), "x\ny");
}

TEST_F(CommandLineUserData, SwitchAtTheEndIsDropped) {
  EXPECT_EQ(run({"prog", "x", "-qobuserdata"}), (Args{"prog", "x"}));
  EXPECT_NE(printed.find("-qobuserdata appears to have been specified with no argument."),
            std::string::npos)
      << printed;
}

TEST_F(CommandLineUserData, MalformedPairStaysAndIsExaminedAgain) {
  EXPECT_EQ(run({"prog", "-qobuserdata", "nocolon", "-qobuserdata", ":novalue"}),
            (Args{"prog", "nocolon", ":novalue"}));
  EXPECT_NE(printed.find(" Found   : 'nocolon'"), std::string::npos) << printed;
  EXPECT_NE(printed.find(" Found   : ':novalue'"), std::string::npos) << printed;
  // An unmatched switch-looking argument is itself taken as a switch next.
  printed.clear();
  EXPECT_EQ(run({"-qobuserdata", "-qobuserdata", "k:v"}), (Args{}));
  EXPECT_EQ(stored("k"), "v");
}

TEST_F(CommandLineUserData, NullArgumentsCountAsEmptyTexts) {
  EXPECT_EQ(run({"prog", nullptr, "-qobuserdata", nullptr}), (Args{"prog", "<null>", "<null>"}));
  EXPECT_NE(printed.find(" Found   : ''"), std::string::npos) << printed;
  EXPECT_EQ(zanSetCmdLineUserData(-1, 3, nullptr), 3);
}

TEST_F(CommandLineUserData, NoInstanceReportsButStillCompacts) {
  detach(q);
  q = nullptr;
  std::vector<char*> argv{const_cast<char*>("prog"), const_cast<char*>("-qobuserdata"),
                          const_cast<char*>("k:v")};
  EXPECT_EQ(zanSetCmdLineUserData(-1, 3, argv.data()), 1);
}

}  // namespace
