/*
 * Drives extraction of a component archive into a directory the caller names. A fake extractor
 * writes a small tree and counts its calls, which tells a new extraction from a reused or refused
 * one. The fixture puts the targets and the user's preference root under one temporary folder, so
 * exact directory listings show what was left behind, set aside or removed. Messages go to a
 * collector whose text the tests search, clearing it where an earlier call would blur the result.
 */
#include "archive/named_directory_extraction.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/error_collector.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "win/fault_injection.h"
#include "win/last_error.h"
#include "zanqob/extraction_errors.h"
#include "zanqob/messages.h"

namespace fs = std::filesystem;

namespace {

const char* const kUuid = "calc_0123456789abcdef0123456789abcdef";
const char* const kName = "calc";
const std::string kExtracting = "Extracting PKA archive.";
const std::string kDone = "...PKA archive extraction complete.";
const std::string kFailed = "Error initializing PKA Archive";
const std::string kNotExclusive = "Unable to obtain exclusive lock";

// The extractor gets its target in system form, with backslashes, while the file helpers take
// forward slashes: "app\calc_qob" becomes "app/calc_qob".
std::string posix(const char* sys) {
  std::string text = sys;
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

// What an archive of the component leaves: its preference folder and its
// files below the folder named after its UUID.
std::uint64_t writeComponent(const char* target, const std::string& uuid = kUuid) {
  zantest::writeFile(posix(target) + "/.zelcor/prefs.txt", "pref");
  zantest::writeFile(posix(target) + "/" + uuid + "/answer.q", "function y = answer\ny = 42;\n");
  // This is the size the extractor reports. The first test expects component->size() to be the
  // same 31, so the two must change together.
  return 4 + 27;
}

class DirectoryRoad : public ::testing::Test {
 protected:
  // The user's copy of the preferences, in POSIX form; it goes through toSys before it is compared
  // with getPrefDir().
  std::string prefFolder() const { return dir / "config/Zelcor/qob_v713" + "/" + kUuid; }

  // Fixes the UUID and name, so a test varies only the extractor and the target. A test that needs
  // another UUID calls extractToDirectoryLocked directly.
  std::shared_ptr<zanExtractedComponent> locate(const zanExtractor& extractor,
                                                const std::string& target) {
    return locateComponentInDirectory(extractor, fsPathString(target), kUuid, kName);
  }

  // Counts its calls and records the folder it was given.
  zanExtractor counting() {
    // Captures the fixture itself, so extractors from separate counting() calls raise the same
    // counter, and none may outlive the test.
    return [this](const char* target) {
      ++calls;
      given = target;
      return writeComponent(target);
    };
  }

  // Must stay the first member: the initialiser of config reads it, and as members are destroyed
  // in reverse order the folder outlasts the environment setting that points into it.
  zantest::TempDir dir;
  zantest::ScopedEnv config{"XDG_CONFIG_HOME", dir / "config"};
  // Keeps a setting from the developer's own environment out of the tests, since several of them
  // expect the lock file to appear.
  zantest::ScopedEnv noInhibit{"QOB_INHIBIT_PKA_LOCK", std::nullopt};
  zantest::ErrorCollector messages;
  int calls = 0;
  std::string given;
};

}  // namespace

TEST_F(DirectoryRoad, ExtractsIntoANewTargetThroughASiblingAndCopiesThePreferences) {
  const std::string target = dir.sys("apps/new/calc_qob");  // parent missing too
  auto component = locate(counting(), target);
  EXPECT_EQ(calls, 1);
  EXPECT_NE(given, target);
  // Cutting at the last backslash leaves the parent, so the folder given to the extractor must lie
  // right beside the target. Its absence afterwards, checked next, shows that the target's name is
  // taken only once the content is there.
  EXPECT_EQ(given.substr(0, given.rfind('\\')), dir.sys("apps/new")) << "a sibling of the target";
  EXPECT_FALSE(fs::exists(posix(given.c_str())));
  EXPECT_EQ(zantest::readFile(dir / "apps/new/calc_qob" + "/" + kUuid + "/answer.q").substr(0, 8),
            "function");
  // The exact listing rules out any leftover working folder; the lock file is meant to stay.
  EXPECT_EQ(zantest::entryNames(dir / "apps/new"), (std::vector<std::string>{".fsvc_lock", "calc_qob"}));
  EXPECT_EQ(zantest::readFile(prefFolder() + "/prefs.txt"), "pref");

  EXPECT_EQ(component->getComponentDir().str(), target);
  EXPECT_EQ(component->getPrefDir().str(), zantest::toSys(prefFolder()));
  EXPECT_EQ(component->key(), kUuid);
  EXPECT_EQ(component->size(), 31u);
  EXPECT_FALSE(component->holdsReadLock());
  EXPECT_TRUE(messages.holds(kExtracting)) << messages.text;
  EXPECT_LT(messages.text.find(kExtracting), messages.text.find(kDone)) << messages.text;
}

TEST_F(DirectoryRoad, ASecondCallReusesTheExtractionSilently) {
  const std::string target = dir.sys("app/calc_qob");
  locate(counting(), target);
  // Drops the messages of the first call, so that the empty text below speaks for the second one
  // alone.
  messages.text.clear();
  auto again = locate(counting(), target);
  EXPECT_EQ(calls, 1);
  // Nothing was extracted this time, so there is no size to report.
  EXPECT_EQ(again->size(), 0u);
  EXPECT_EQ(messages.text, "");
}

TEST_F(DirectoryRoad, AnExtractionOfAnotherArchiveIsReplaced) {
  const std::string other = "calc_ffffffffffffffffffffffffffffffff";
  // Same name but another UUID: the target is recognised as an earlier extraction of this
  // component, though not as the wanted one.
  writeComponent(dir.sys("app/calc_qob").c_str(), other);
  zantest::writeFile(dir / "config/Zelcor/qob_v713" + "/" + other + "/old.txt", "old");
  auto component = locate(counting(), dir.sys("app/calc_qob"));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(zantest::entryNames(dir / "app/calc_qob"), (std::vector<std::string>{".zelcor", kUuid}));
  EXPECT_FALSE(fs::exists(dir / "config/Zelcor/qob_v713" + "/" + other)) << "its preference folder goes too";
}

TEST_F(DirectoryRoad, AnOutOfDateTargetThatCannotAllBeRemovedNeverFailsLaterStarts) {
  const std::string target = dir.sys("app/calc_qob");
  const std::string other = "calc_ffffffffffffffffffffffffffffffff";
  writeComponent(target.c_str(), other);
  for (const char* f : {"a", "b", "c"})
    zantest::writeFile(posix(target.c_str()) + "/" + other + "/" + f, f);
  // Every removal of a file fails from here on: the old extraction cannot
  // be removed, not even in part.
  winResetFaults();
  // 1 << 20 is 1048576 failures, far more than the files here, so no retry gets through. Only
  // DeleteFileA is made to fail; moving the old tree aside as a whole remains possible.
  winFailNextCalls("DeleteFileA", ERROR_ACCESS_DENIED, 1 << 20);
  auto component = locate(counting(), target);
  // Lifted before the second extraction below, which has to be able to delete the folder set
  // aside.
  winResetFaults();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(zantest::entryNames(dir / "app/calc_qob"),
            (std::vector<std::string>{".zelcor", kUuid}));
  EXPECT_TRUE(messages.holds(kDone)) << messages.text;
  const auto besideTarget = zantest::entryNames(dir / "app");
  ASSERT_EQ(besideTarget.size(), 3u) << "the lock file, the target and the old one set aside";
  // The names come sorted: ".calc_qob.stale-..." precedes ".fsvc_lock" because 'c' precedes 'f',
  // and both precede "calc_qob".
  const std::string aside = besideTarget[0];
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(aside.rfind(".calc_qob.stale-", 0), 0u) << zantest::listDir(dir / "app");
  EXPECT_TRUE(zantest::exists(dir / "app/" + aside + "/" + other + "/a"));

  // The next start of another archive takes the target for an extraction
  // of its own, and clears what was set aside.
  const std::string third = "calc_33333333333333333333333333333333";
  std::uint64_t size = 0;
  EXPECT_TRUE(extractToDirectoryLocked([&](const char* t) { return writeComponent(t, third); },
                                       size, fsPathString(target), third.c_str(), kName));
  EXPECT_EQ(zantest::entryNames(dir / "app/calc_qob"),
            (std::vector<std::string>{".zelcor", third}));
  EXPECT_EQ(zantest::entryNames(dir / "app"), (std::vector<std::string>{".fsvc_lock", "calc_qob"}));
}

TEST_F(DirectoryRoad, AHostsFolderIsNeverWipedButAnEmptyOneIsUsed) {
  zantest::writeFile(dir / "documents/letter.txt", "keep me");
  // The folder holds something that is no extraction, so the call gives up before the extractor
  // runs and leaves the content as it was.
  EXPECT_THROW(locate(counting(), dir.sys("documents")), zanDirectoryExtractionError);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(zantest::readFile(dir / "documents/letter.txt"), "keep me");
  EXPECT_EQ(zantest::entryNames(dir / "documents"), std::vector<std::string>{"letter.txt"});
  EXPECT_TRUE(messages.holds("Failed to remove out-of-date PKA archive: \n '" + dir.sys("documents")))
      << messages.text;
  EXPECT_TRUE(messages.holds("Please delete the extraction directory")) << messages.text;

  // An empty folder has nothing to lose, so it is accepted as a target.
  fs::create_directories(dir / "empty");
  locate(counting(), dir.sys("empty"));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(fs::is_directory(dir / "empty" + "/" + kUuid));
}

TEST_F(DirectoryRoad, AKeyedEntryCountsAsAnEarlierExtraction) {
  // An extraction of an older kind: the component's files below a keyed
  // entry, no preference folder.
  zantest::writeFile(dir / "app/calc_11112222333344445555666677778888/old.q", "old");
  locate(counting(), dir.sys("app"));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(zantest::entryNames(dir / "app"), (std::vector<std::string>{".zelcor", kUuid}));
}

TEST_F(DirectoryRoad, AFailedExtractionLeavesNothingThatLooksFinished) {
  const std::string target = dir.sys("app/calc_qob");
  // Writes the complete tree before it throws, so the mere presence of the files cannot pass for
  // success.
  zanExtractor failing = [](const char* t) -> std::uint64_t {
    writeComponent(t);  // everything written, then the failure
    throw zanPkaFileExtractorError();
  };
  EXPECT_THROW(locate(failing, target), zanDirectoryExtractionError);
  EXPECT_TRUE(messages.holds(kFailed)) << messages.text;
  EXPECT_FALSE(messages.holds(kDone)) << messages.text;
  EXPECT_EQ(zantest::entryNames(dir / "app"), std::vector<std::string>{".fsvc_lock"});

  zanExtractor throwing = [](const char* t) -> std::uint64_t {
    writeComponent(t);
    throw std::runtime_error("host extractor's own failure");
  };
  // An extractor error becomes zanDirectoryExtractionError with a message, while a foreign
  // exception reaches the caller with its own type. The partial tree is removed on both ways out.
  EXPECT_THROW(locate(throwing, target), std::runtime_error);
  EXPECT_EQ(zantest::entryNames(dir / "app"), std::vector<std::string>{".fsvc_lock"});

  locate(counting(), target);
  EXPECT_EQ(calls, 1);
}

TEST_F(DirectoryRoad, RefusedTargetsTouchNothing) {
  struct Case {
    std::string target;
    std::string message;
  };
  // The folder name "private" is refused in any case of letters and also as a parent of the
  // target; a folder beginning with '@' is refused anywhere in the path.
  const Case cases[] = {
      {dir.sys("apps/@tools/x"), "subdirectories whose name begins with '@'"},
      {dir.sys("work/PRIVATE"), "is named \n 'private'"},
      {dir.sys("Private/app_qob"), "is named \n 'private'"},
  };
  for (const Case& c : cases) {
    // Two cases expect the same text, so an old message could otherwise satisfy the later one.
    messages.text.clear();
    EXPECT_THROW(locate(counting(), c.target), zanDirectoryExtractionError) << c.target;
    EXPECT_TRUE(messages.holds(c.message)) << messages.text;
  }
  EXPECT_EQ(calls, 0);
  // The root is still empty: the refusal comes before any parent folder or lock file is made.
  EXPECT_EQ(zantest::entryNames(dir.path()), std::vector<std::string>{});
  // The whole component has to match, so "privateer" is an ordinary name.
  locate(counting(), dir.sys("privateer/x"));
  EXPECT_EQ(calls, 1);
}

TEST_F(DirectoryRoad, ARecordWhoseUuidIsNoFolderNameIsRefused) {
  std::uint64_t size = 0;
  // Each of these would name no folder, climb out of the target, split into several components or
  // carry a control character. The function answers false here instead of throwing.
  for (const char* uuid : {"", "..", "a\\b", "c/d", "C:", "tab\tin"}) {
    EXPECT_FALSE(extractToDirectoryLocked(counting(), size, fsPathString(dir.sys("app")), uuid, kName))
        << uuid;
  }
  EXPECT_FALSE(extractToDirectoryLocked(counting(), size, fsPathString(dir.sys("app")), kUuid, nullptr));
  EXPECT_EQ(calls, 0);
}

TEST_F(DirectoryRoad, WarningsAndTheLockCanBeSwitchedOff) {
  zanDisableWarning("QOB:Extract");
  zantest::ScopedEnv inhibit("QOB_INHIBIT_PKA_LOCK", "");
  locate(counting(), dir.sys("app/calc_qob"));
  // Switched on again because the setting is not tied to the fixture and other tests rely on the
  // messages.
  zanEnableWarning("QOB:Extract");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(messages.text, "");
  EXPECT_EQ(zantest::entryNames(dir / "app"), std::vector<std::string>{"calc_qob"}) << "no lock file";
}

TEST_F(DirectoryRoad, TheLocatorBindsTheRecordsUuidAndName) {
  zan_component_data record{};
  record.component_uuid = const_cast<char*>(kUuid);
  record.component_name = const_cast<char*>(kName);
  auto locator = makeDirectoryLocator(counting(), fsPathString(dir.sys("app")), &record);
  // Making the locator extracts nothing; the work starts when it is called.
  EXPECT_EQ(calls, 0);
  auto component = locator();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(component->key(), kUuid);
}

TEST_F(DirectoryRoad, AParentThatCannotBeWrittenFailsWithAMessage) {
  fs::create_directories(dir / "readonly");
  // An unprivileged child must be able to pass through the root folder, while 0555 below lets it
  // enter "readonly" but not create anything there.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((dir / "readonly").c_str(), 0555), 0);
  const std::string target = dir.sys("readonly/calc_qob");
  // Checked in a child when run as root, so: 0 when all holds.
  const int result = zantest::runUnprivileged([&] {
    messages.text.clear();
    std::uint64_t size = 0;
    if (extractToDirectoryLocked(counting(), size, fsPathString(target), kUuid, kName)) return 1;
    if (calls != 0) return 2;
    return messages.holds("Could not create directory: '" + target + "'") ? 0 : 3;
  });
  EXPECT_EQ(result, 0) << messages.text;
}
