// Runtime instance creation: directory lists from the record, the process
// PATH, warning states, the Java class path, the startup script and the
// record's counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/instances/application_lifecycle.h"
#include "core/instance_class_path.h"
#include "core/instances/instance_creation.h"
#include "core/instances/instance_path_list.h"
#include "core/instances/instance_process_path.h"
#include "core/instance_warning_states.h"
#include "core/numeric_cast.h"
#include "instances/component_instance_fixture.h"
#include "jqa/jvm_config_holder.h"
#include "kit/allocator.h"
#include "kit/warnings.h"
#include "plservices/java_mode.h"
#include "zanqob/application.h"
#include "zanqob/path_macros.h"

namespace {

using zantest::toSys;

// Checks how a runtime instance is made from a component record, first in its parts and then as a
// whole. The early tests call the helpers directly: building directory lists, extending the
// process PATH and applying warning states. The InstanceCreation tests then pass hand-made records
// to zanCreateQOBInstance over a scratch folder and look at the instance count, the options, the
// class path and the captured output. PATH, path macros, warning states, the Java switch and the
// JVM configuration belong to the process, so tests that change them often have to put them back.
std::vector<std::string> listOf(char** list, std::uint32_t kept) {
  std::vector<std::string> texts;
  for (std::uint32_t i = 0; i < kept; ++i) texts.push_back(list[i]);
  // The kept count leaves out the closing null pointer, so a list of two entries has its null at
  // index 2.
  EXPECT_EQ(list[kept], nullptr);
  return texts;
}

// Builds lists over a scratch folder holding two subfolders and five files, whose names probe the
// test for the ".jar" ending.
class PathLists : public ::testing::Test {
 protected:
  void SetUp() override {
    // The file x.q matters only because writing it brings its folder into being.
    for (const char* dir : {"code", "other"}) zantest::writeFile(scratch_ / (std::string(dir) + "/x.q"), "");
    // One proper jar name, one with the ending cut short, two without it, and one that is nothing
    // but the ending.
    for (const char* file : {"notes.txt", "lib.jar", "lib.ja", "plain", ".jar"}) {
      zantest::writeFile(scratch_ / file, "");
    }
  }
  std::string dir() const { return toSys(scratch_.path()); }

  // The kept paths, and what was printed.
  std::pair<std::vector<std::string>, std::string> build(const std::vector<const char*>& entries,
                                                         bool jarMode) {
    char** list = nullptr;
    std::uint32_t kept = 0;
    bool built = false;
    // Only the call is captured; the check of its result stays outside, where a failure report is
    // not swallowed.
    const std::string printed = itest::captureOutput([&] {
      built = zanBuildComponentPathList(fsPathString(dir()), entries.data(),
                                        static_cast<std::int32_t>(entries.size()), &list, &kept,
                                        jarMode);
    });
    EXPECT_TRUE(built);
    // Takes over the list so that it is freed on return, after listOf has copied the texts into
    // the result.
    zanComponentPathListPtr owned(list);
    return {built ? listOf(list, kept) : std::vector<std::string>{}, printed};
  }

  zantest::TempDir scratch_;
};

TEST_F(PathLists, EntriesAreResolvedBelowTheComponentAndOnlyExistingFoldersKept) {
  // The macro stands for the scratch folder, so the fifth entry, "$INSTANCESTESTROOT\other",
  // resolves to the same folder as the absolute path.
  zanAddPathMacro("$INSTANCESTESTROOT", dir().c_str());
  const std::string absolute = dir() + "\\other";
  const auto [kept, printed] = build(
      {"code", absolute.c_str(), "missing", "code\\", "$INSTANCESTESTROOT\\other", "notes.txt"},
      false);
  // Four of six entries stay, in the order given. Duplicates are kept, and "code\" loses its
  // closing backslash.
  EXPECT_EQ(kept, (std::vector<std::string>{dir() + "\\code", dir() + "\\other",
                                            dir() + "\\code", dir() + "\\other"}));
  // Only the file is reported; a missing entry goes silently.
  EXPECT_NE(printed.find(dir() + "\\notes.txt"), std::string::npos);
  EXPECT_EQ(printed.find("missing"), std::string::npos);
  // Macros outlive the calls that use them, so this one is removed before other tests run.
  zanRemovePathMacro("$INSTANCESTESTROOT");
}

TEST_F(PathLists, JarModeKeepsJarFilesAndReportsOtherFiles) {
  const auto [kept, printed] = build({"lib.jar", "lib.ja", "plain", ".jar", "code"}, true);
  // Folders pass in jar mode too; of the four files only lib.jar does, since ".jar" has no name
  // before its ending.
  EXPECT_EQ(kept, (std::vector<std::string>{dir() + "\\lib.jar", dir() + "\\code"}));
  // The leading backslash and closing quote make each match exact: "\.jar'" does not match
  // "\lib.jar'", and "lib.ja'" does not match "lib.jar'".
  for (const char* refused : {"lib.ja'", "plain'", ".jar'"}) {
    EXPECT_NE(printed.find(std::string("\\") + refused), std::string::npos) << refused;
  }
  // Outside jar mode a jar is a file like any other and is dropped.
  EXPECT_TRUE(build({"lib.jar"}, false).first.empty());
}

TEST_F(PathLists, AListTheRecordDoesNotHoldIsEmpty) {
  char** list = nullptr;
  // A starting value other than 0 shows that the function writes the count itself.
  std::uint32_t kept = 7;
  // A count of 3 without a list is taken as no entries, not as an error.
  ASSERT_TRUE(zanBuildComponentPathList(fsPathString(dir()), nullptr, 3, &list, &kept, false));
  EXPECT_EQ(kept, 0u);
  EXPECT_EQ(list[0], nullptr);
  // Even an empty list is allocated, to hold its closing null, and has to be freed.
  zanFreeComponentPathList(list);
  const char* entries[] = {"code"};
  // Both output pointers are required; each of the two calls leaves one of them out.
  EXPECT_FALSE(zanBuildComponentPathList(fsPathString(dir()), entries, 1, nullptr, &kept, false));
  EXPECT_FALSE(zanBuildComponentPathList(fsPathString(dir()), entries, 1, &list, nullptr, false));
}

TEST_F(PathLists, AnAllocationFailureLeavesNothingAllocated) {
  const char* entries[] = {"code", "other"};
  // Fails the first, second and third allocation in turn. Each pass expects a failed build, so
  // building two entries must take at least three allocations, and what was made before the
  // failing one must be freed again.
  for (long n = 1; n <= 3; ++n) {
    const long before = ktLiveBlockCount();
    char** list = nullptr;
    std::uint32_t kept = 0;
    ktFailNthAllocation(n);
    EXPECT_FALSE(zanBuildComponentPathList(fsPathString(dir()), entries, 2, &list, &kept, false))
        << n;
    // Switches the forced failure off before the count is compared and the next pass begins.
    ktFailNthAllocation(0);
    EXPECT_EQ(ktLiveBlockCount(), before) << n;
  }
}

TEST(ProcessPath, LibraryFoldersAreAppendedOnceInTheSystemsListForm) {
  zantest::ScopedEnv path("PATH", "/usr/bin:/TMP/Comp/bin");
  // "bin" is there already, in other letters; "LIB" and the second "lib"
  // name the first; an empty or null entry is the component folder itself.
  const char* entries[] = {"lib", "LIB", "", nullptr, "bin", "lib"};
  ASSERT_TRUE(zanAppendToProcessPath(fsPathString("\\tmp\\comp"), entries, 6));
  // Only two of the six entries are new: "lib" gives /tmp/comp/lib and the empty one /tmp/comp,
  // added in that order after the items already there.
  EXPECT_STREQ(std::getenv("PATH"), "/usr/bin:/TMP/Comp/bin:/tmp/comp/lib:/tmp/comp");
}

// Items of PATH are compared trimmed and with either slash, and written
// back as they stood.
TEST(ProcessPath, AFolderAlreadyOnPathIsNotAddedAgain) {
  zantest::ScopedEnv path("PATH", "/usr/bin: /TMP/Comp\\bin ");
  const char* entries[] = {"bin"};
  ASSERT_TRUE(zanAppendToProcessPath(fsPathString("\\tmp\\comp"), entries, 1));
  // The old item keeps its blanks, capitals and backslash, although it was recognised as
  // /tmp/comp/bin.
  EXPECT_STREQ(std::getenv("PATH"), "/usr/bin: /TMP/Comp\\bin ");
}

TEST(ProcessPath, RefusalsLeavePathUnchanged) {
  zantest::ScopedEnv path("PATH", "/usr/bin");
  // A colon separates the items of PATH, so "a:/etc" would turn into two of them. One such entry
  // refuses the whole call, and the valid "lib" before it is not added either.
  const char* separator[] = {"lib", "a:/etc"};
  EXPECT_FALSE(zanAppendToProcessPath(fsPathString("\\tmp\\comp"), separator, 2));
  // Unlike the path lists above, a missing list with a count other than 0 is an error here.
  EXPECT_FALSE(zanAppendToProcessPath(fsPathString("\\tmp\\comp"), nullptr, 2));
  EXPECT_STREQ(std::getenv("PATH"), "/usr/bin");
  EXPECT_TRUE(zanAppendToProcessPath(fsPathString("\\tmp\\comp"), nullptr, 0));
  // With a count of 0 the entries are not examined, so the bad one does no harm.
  EXPECT_TRUE(zanAppendToProcessPath(fsPathString("\\tmp\\comp"), separator, 0));
  EXPECT_STREQ(std::getenv("PATH"), "/usr/bin");
}

TEST(WarningStates, StateWordsAndIdentifiers) {
  struct Case {
    const char* text;
    const char* id;
    int state;             // expected afterwards
    const char* message;   // a fragment of what is printed, or ""
  };
  // The rows build on one another through the process's warning states. "onward" counts as "on"
  // because of its first letters and leaves QOB:Extract at 1, which the refused "maybe" row must
  // then not change. The last row has no colon and is reported as malformed.
  const Case cases[] = {
      {"off:QOB:Extract", "QOB:Extract", 0, ""},
      {"on:QOB:Extract", "QOB:Extract", 1, ""},
      {"off: \tQOB:Extract", "QOB:Extract", 0, ""},
      {"onward:QOB:Extract", "QOB:Extract", 1, ""},
      {"maybe:QOB:Extract", "QOB:Extract", 1, "Could not set warning 'QOB:Extract' to state 'maybe:QOB:Extract'"},
      {"off QOBExtract", "QOBExtract", 1, "The warning status string 'off QOBExtract' is incorrectly"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const char* states[] = {c.text};
    const std::string printed = itest::captureOutput([&] { zanApplyWarningStates(states, 1); });
    EXPECT_EQ(kt_get_warning_status_id(ktGetWarningContext(), c.id), c.state);
    if (*c.message) {
      EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
    } else {
      EXPECT_EQ(printed, "");
    }
  }
  const char* off[] = {"off:QOB:Extract"};
  // A count of 0 and a missing list both change nothing, so the state stays at the 1 left by the
  // "onward" row.
  zanApplyWarningStates(off, 0);
  zanApplyWarningStates(nullptr, 5);
  EXPECT_EQ(kt_get_warning_status_id(ktGetWarningContext(), "QOB:Extract"), 1);
}

// Reads the count by raising it and lowering it again, which leaves it as it was. The tests only
// compare two such readings with each other.
std::int32_t instanceCount() {
  zanIncrementInstanceCount();
  return zanDecrementInstanceCount();
}

// Instances made directly over a component folder, without a locator.
class InstanceCreation : public ::testing::Test {
 protected:
  void SetUp() override {
    itest::clearWriters();
    zantest::writeFile(scratch_ / "code/answer.q", "function y = answer\ny = 42;\n");
  }

  // The record is only borrowed for the call, so a temporary from record() may be passed: it lives
  // until the full expression ends.
  bool create(qobInstance** q, const zan_component_data& record,
              const std::string& prefDir = "\\pref") {
    return zanCreateQOBInstance(q, &record, false, 0, 0, itest::captureError, itest::capturePrint,
                                fsPathString(toSys(scratch_.path())), fsPathString(prefDir));
  }

  // A record with one search-path entry, "code".
  zan_component_data record() {
    // Value initialisation leaves the other lists null with a count of 0, so a test sets only the
    // fields it is about.
    zan_component_data r{};
    // Points into the fixture, so copies of the record share this array and none of them owns it.
    r.search_path_data = search_;
    r.search_path_count = 1;
    // The field is a plain char pointer, hence the cast; the literal behind it must not be written
    // to.
    r.component_uuid = const_cast<char*>("creation");
    return r;
  }

  zantest::TempDir scratch_;
  // Four letters and the terminator, in a writable array because the record's lists hold non-const
  // pointers.
  char code_[5] = "code";
  char* search_[1] = {code_};
};

TEST_F(InstanceCreation, ASuccessfulCreationIsCountedAndAFailedOneIsNot) {
  const std::int32_t before = instanceCount();
  itest::Instance q;
  ASSERT_TRUE(create(reinterpret_cast<qobInstance**>(q.out()), record()));
  EXPECT_EQ(instanceCount(), before + 1);
  // The instance just created must also be the current one of the process.
  EXPECT_EQ(qobInstance::GetQOB(), q.get());

  zan_component_data refused = record();
  // The colon makes the library folder unacceptable for PATH, which is how this creation is made
  // to fail.
  char separator[] = "a:b";
  char* libs[] = {separator};
  refused.lib_path_data = libs;
  refused.lib_path_count = 1;
  qobInstance* none = nullptr;
  bool created = true;
  const std::string printed = itest::captureOutput([&] { created = create(&none, refused); });
  EXPECT_FALSE(created);
  // Catalogue messages go to the active instance's output when there is one.
  EXPECT_NE((printed + itest::gPrinted).find("Error constructing QOB Path"), std::string::npos);
  EXPECT_EQ(none, nullptr);
  // Still one more than before, for q, which is alive; the refused creation must not add to it or
  // take from it.
  EXPECT_EQ(instanceCount(), before + 1);
}

TEST_F(InstanceCreation, ListsTheRecordDoesNotHoldAreEmptyExceptTheLibraryPath) {
  zan_component_data r = record();
  // The counts below claim entries for lists that are null. Creation must treat these three lists
  // as empty.
  r.search_path_data = nullptr;
  r.search_path_count = 4;
  r.class_path_count = 3;
  r.warning_state_count = 2;
  itest::Instance q;
  ASSERT_TRUE(create(reinterpret_cast<qobInstance**>(q.out()), r));
  EXPECT_EQ(itest::firstPathEntry(q.get()), "");

  // The library list is null as well, but a missing list with a count is refused when PATH is
  // extended, so this creation fails.
  r.lib_path_count = 1;
  qobInstance* none = nullptr;
  bool created = true;
  itest::captureOutput([&] { created = create(&none, r); });
  EXPECT_FALSE(created);
  EXPECT_EQ(none, nullptr);
}

TEST_F(InstanceCreation, CountsBeyondThirtyTwoBitsAreRefusedBeforeAnythingIsMade) {
  // 2147483648, one more than the largest signed 32-bit value, 2147483647.
  const std::size_t tooMany = std::size_t{1} << 31;
  char state[] = "off:QOB:Extract";
  char* states[] = {state};
  // Goes through the three counts by member pointer, so each pass has a fresh record with just one
  // count too large.
  for (std::size_t zan_component_data::*count :
       {&zan_component_data::search_path_count, &zan_component_data::class_path_count,
        &zan_component_data::warning_state_count}) {
    zan_component_data r = record();
    // The class path and warning lists need real arrays here, since a null list counts as 0
    // whatever its count says and would not overflow.
    r.class_path_data = search_;
    r.warning_state_data = states;
    r.*count = tooMany;
    const std::int32_t before = instanceCount();
    qobInstance* none = nullptr;
    EXPECT_THROW(create(&none, r), zan::PositiveOverflow);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(instanceCount(), before);
  }
  // The largest value that fits is still accepted unchanged.
  EXPECT_EQ(zanRecordListCount(search_, 0x7FFFFFFF), 0x7FFFFFFF);
  EXPECT_EQ(zanRecordListCount(nullptr, tooMany), 0);
}

TEST_F(InstanceCreation, APreferenceFolderIsCutTo2048Characters) {
  const std::string longDir = "\\" + std::string(3000, 'p');
  itest::Instance q;
  ASSERT_TRUE(create(reinterpret_cast<qobInstance**>(q.out()), record(), longDir));
  // One backslash and 3000 letters make 3001 characters; the backslash and the first 2047 letters
  // remain.
  EXPECT_EQ(std::string(q.get()->options().preference_dir), longDir.substr(0, 2048));
}

TEST_F(InstanceCreation, TheStartupScriptRunsOnceAfterTheClassPath) {
  // The script calls answer(), so it can print 42 only if the search path is already in place when
  // it runs.
  zantest::writeFile(scratch_ / "code/startup.q", "fprintf('startup sees %d\\n', answer());\n");
  itest::Instance q;
  ASSERT_TRUE(create(reinterpret_cast<qobInstance**>(q.out()), record()));
  // The exact comparison also shows that the script ran once: a second run would repeat the line.
  EXPECT_EQ(itest::gPrinted, "startup sees 42\n");
}

TEST_F(InstanceCreation, WithJavaTheClassPathIsAddedAndTheJarWarningPutBack) {
  zantest::writeFile(scratch_ / "java/fit.jar", "");
  srSetJavaEnabled(true);
  char jar[] = "java\\fit.jar";
  char dir[] = "code";
  char* classes[] = {jar, dir};
  zan_component_data r = record();
  r.class_path_data = classes;
  r.class_path_count = 2;
  itest::Instance q;
  const bool created = create(reinterpret_cast<qobInstance**>(q.out()), r);
  // Java is switched off again before the assertion, which would otherwise leave the test with the
  // switch still on for those that follow.
  srSetJavaEnabled(false);
  ASSERT_TRUE(created);
  // Both a jar file and a folder are accepted, resolved below the component folder and kept in the
  // record's order.
  EXPECT_EQ(q.get()->javaClassPath(),
            (std::vector<std::string>{toSys(scratch_ / "java/fit.jar"), toSys(scratch_ / "code")}));
  // Asks the runtime itself for the warning's state, which must be "on" again after the class path
  // has been added.
  ASSERT_TRUE(q.get()->EvalString(
      "s = warning('query', 'ZELCOR:javaclasspath:jarAlreadySpecified'); disp(s.state)"));
  EXPECT_EQ(itest::gPrinted, "on\n");
}

TEST_F(InstanceCreation, WithoutJavaNoClassPathIsAddedButStartupStillRuns) {
  zantest::writeFile(scratch_ / "code/startup.q", "disp('started');\n");
  char* classes[] = {code_};
  zan_component_data r = record();
  r.class_path_data = classes;
  r.class_path_count = 1;
  itest::Instance q;
  ASSERT_TRUE(create(reinterpret_cast<qobInstance**>(q.out()), r));
  // The record does name a class path entry, and its folder exists, so the empty result comes from
  // Java being off.
  EXPECT_TRUE(q.get()->javaClassPath().empty());
  EXPECT_EQ(itest::gPrinted, "started\n");
}

// Reports no VM at all; the test needs it only as an object whose identity can be recognised
// later.
class HostsOwnConfig : public jqa::JavaVMConfig {
 public:
  bool hasJavaVM() const override { return false; }
  jclass loadOpaqueJavaInterface(const char*, const char*) const override { return nullptr; }
  JavaVM* getJavaVM() const override { return nullptr; }
  std::string jvmLocation() const override { return "elsewhere"; }
};

// The process runs no Java VM: the deployed configuration finds none and is
// not installed; one that is installed already stays.
TEST_F(InstanceCreation, AJavaConfigurationIsInstalledOnlyForARunningVm) {
  // Java has to count as enabled here, otherwise a missing configuration below could simply mean
  // that it was switched off.
  ASSERT_TRUE(zanIsJVMEnabled());
  {
    itest::Instance q;
    ASSERT_TRUE(create(reinterpret_cast<qobInstance**>(q.out()), record()));
    EXPECT_EQ(qljGetJVMConfig(), nullptr);
  }
  const auto own = std::make_shared<HostsOwnConfig>();
  qljSetJVMConfig(own);
  {
    itest::Instance q;
    ASSERT_TRUE(create(reinterpret_cast<qobInstance**>(q.out()), record()));
    // Compares the shared pointers, so an equal-looking replacement would not pass.
    EXPECT_EQ(qljGetJVMConfig(), own);
  }
  // Takes the host's configuration out again, since it would otherwise stay installed for later
  // tests.
  qljSetJVMConfig(nullptr);
}

}  // namespace
