// Component instances across host processes: simultaneous starts on an
// empty cache, and a component's cache folder kept while any process's
// instance uses it and evicted once the last one has ended.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "instances/component_instance_fixture.h"

namespace {

using ChildProgram = zantest::PipedProgram;

class HostProcesses : public ::testing::Test {
 protected:
  // An archive of a component whose answer() gives `value`.
  std::string archive(const std::string& name, int value) {
    itest::ComponentSpec spec;
    spec.uuid = itest::freshUuid(name);
    spec.name = name;
    spec.files[name + ".q"] = "function " + name + "\n";
    spec.files["answer.q"] = "function y = answer\ny = " + std::to_string(value) + ";\n";
    const std::string file = scratch_ / (name + ".pka");
    itest::packComponent(spec, scratch_ / name, file);
    return file;
  }

  zantest::EnvChanges env(const std::string& sizeLimit = "") const {
    std::vector<std::string> e{"QOB_CACHE_ROOT=" + zantest::toSys(scratch_ / "cacheroot"),
                               "XDG_CONFIG_HOME=" + (scratch_ / "config")};
    if (!sizeLimit.empty()) e.push_back("QOB_CACHE_SIZE=" + sizeLimit);
    return zantest::settingVariables(e);
  }

  // The folder in the cache that an instance's code folder lies in.
  static std::string componentFolder(const std::string& startedLine) {
    const std::string code = startedLine.substr(std::string("started ").size());
    return itest::posix(code.substr(0, code.rfind('\\')));
  }

  zantest::TempDir scratch_;
};

TEST_F(HostProcesses, TwoHostsStartingOneComponentOnAnEmptyCacheExtractItOnce) {
  const std::string pka = archive("twin", 7);
  const std::string counter = scratch_ / "extractions";
  ChildProgram first({INSTANCE_CHILD, "--slow-extract", counter, pka, "answer"}, env());
  ChildProgram second({INSTANCE_CHILD, "--slow-extract", counter, pka, "answer"}, env());
  std::string folders[2];
  int index = 0;
  for (ChildProgram* child : {&first, &second}) {
    const std::string started = child->readLine();
    ASSERT_EQ(started.rfind("started ", 0), 0u) << started;
    folders[index++] = componentFolder(started);
    EXPECT_EQ(child->readLine(), "result 7.000000");
    child->closeInput();
    EXPECT_EQ(child->readLine(), "done");
    EXPECT_EQ(child->wait(), 0);
  }
  EXPECT_EQ(folders[0], folders[1]);
  std::istringstream lines(zantest::readFile(counter));
  int extractions = 0;
  for (std::string line; std::getline(lines, line);) ++extractions;
  EXPECT_EQ(extractions, 1);
}

// With a one-byte limit every component is over it, so each release and
// each access evicts whatever nobody holds.
TEST_F(HostProcesses, AComponentInUseIsKeptAndEvictedWhenItsLastInstanceEnds) {
  const std::string held = archive("held", 1);
  const std::string other = archive("other", 2);

  ChildProgram holder({INSTANCE_CHILD, "--instances", "2", held, "answer"}, env("1"));
  const std::string started = holder.readLine();
  ASSERT_EQ(started.rfind("started ", 0), 0u) << started;
  const std::string folder = componentFolder(started);
  EXPECT_EQ(componentFolder(holder.readLine()), folder);  // the second instance shares it
  EXPECT_EQ(holder.readLine(), "result 1.000000");
  ASSERT_TRUE(zantest::exists(folder));

  EXPECT_TRUE(holder.writeLine("end"));
  EXPECT_EQ(holder.readLine(), "ended");
  // Another process fills the cache and ends: the folder is still read-locked
  // by the holder's second instance, so eviction passes it by.
  const zantest::ProgramRun run = zantest::runProgram({INSTANCE_CHILD, other, "answer"}, env("1"));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("result 2.000000"), std::string::npos);
  EXPECT_TRUE(zantest::exists(folder));

  EXPECT_TRUE(holder.writeLine("end"));
  EXPECT_EQ(holder.readLine(), "ended");
  EXPECT_FALSE(zantest::exists(folder));
  EXPECT_EQ(holder.readLine(), "done");
  EXPECT_EQ(holder.wait(), 0);
}

// A host that runs its own Java VM: the instance installs the configuration
// for that VM, and its termination detaches the host's thread again.
TEST_F(HostProcesses, AHostsRunningJavaVmIsFoundAndItsThreadDetachedAtTheEnd) {
  if (!zantest::exists(INSTANCES_JVM_LIBRARY)) GTEST_SKIP() << "no Java VM library";
  zantest::EnvChanges e = env();
  const char* asan = std::getenv("ASAN_OPTIONS");
  // The VM's threads outlive the leak checker's look at exit.
  e.remove.push_back("ASAN_OPTIONS");
  e.add.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
              "detect_leaks=0");
  const zantest::ProgramRun r =
      zantest::runProgram({JAVA_INSTANCE_HOST, INSTANCES_JVM_LIBRARY, archive("javahost", 3)}, e);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "installed\nended\n");
}

}  // namespace
