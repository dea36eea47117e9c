// The sample host of examples/ run as a real host process on the sample
// archive that the build packs, and on files that are no usable archive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instances/component_instance_fixture.h"
#include "packer/component_packer.h"

namespace {

class SampleHost : public ::testing::Test {
 protected:
  zantest::ProgramRun run(std::vector<std::string> args) {
    args.insert(args.begin(), SAMPLE_HOST);
    return zantest::runProgram(
        args, zantest::settingVariables({"QOB_CACHE_ROOT=" + zantest::toSys(scratch_ / "cacheroot"),
                                         "XDG_CONFIG_HOME=" + (scratch_ / "config")}));
  }

  zantest::TempDir scratch_;
};

TEST_F(SampleHost, CallsTheComponentsFunctions) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  const Case cases[] = {
      {{"--outputs", "2", SAMPLE_ARCHIVE, "sumdiff", "7", "5"}, "result 1 = 12\nresult 2 = 2\n"},
      {{SAMPLE_ARCHIVE, "sumdiff", "1.5", "2"}, "result 1 = 3.5\n"},
      {{"--outputs", "0", SAMPLE_ARCHIVE, "greet", "World"},
       "Hello, World, from the sample component.\n"},
      {{"--outputs", "0", SAMPLE_ARCHIVE, "sample"},
       "sample component: sumdiff(a, b), greet(name), fail(code)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[c.args.size() > 3 ? 3 : 1]);
    const zantest::ProgramRun r = run(c.args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
  EXPECT_TRUE(zantest::exists(scratch_ / "cacheroot/qobCache7.13/sample0"));
}

TEST_F(SampleHost, FailuresGiveAClearMessageAndAStatus) {
  const std::string text = scratch_ / "notes.txt";
  zantest::writeFile(text, std::string(10000, 'x'));
  // A well-formed archive whose manifest has no configuration to give.
  zantest::writeFile(scratch_ / "nomain/.meta/manifest.xml",
                   "<manifest uuid=\"nomain_00112233445566778899aabbccddeeff\"/>\n");
  zantest::writeFile(scratch_ / "nomain/nomain.q", "function nomain\n");
  const std::string noMain = scratch_ / "nomain.pka";
  zanpack::packToFile(scratch_ / "nomain", {}, noMain);

  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{SAMPLE_ARCHIVE}, 2, "usage: sample_host"},
      {{"--outputs", "x", SAMPLE_ARCHIVE, "sample"}, 2, "--outputs takes a count"},
      {{scratch_ / "missing.pka", "sample"}, 2, "cannot open it: No such file or directory"},
      {{text, "sample"}, 2, "it is not a component archive"},
      {{noMain, "nomain"}, 2, "its manifest gives no component record"},
      {{"--outputs", "0", SAMPLE_ARCHIVE, "fail", "3"}, 1,
       "fail failed: Error using ==> fail at 3\nThe sample component failed on purpose (code 3)."},
      {{SAMPLE_ARCHIVE, "nosuchfunction"}, 1, "nosuchfunction failed: Undefined function"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const zantest::ProgramRun r = run(c.args);
    EXPECT_EQ(r.exitCode, c.status);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
}

}  // namespace
