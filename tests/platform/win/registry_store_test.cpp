// The registry's store file: its format, its place, and the calls of
// several processes on one file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/scratch_registry.h"
#include "win/last_error.h"
#include "win/registry.h"
#include "win/registry_text.h"

namespace {

using zantest::Pipe;
using zantest::runChild;
using zantest::ScratchRegistry;
using zantest::waitChild;

// Creates the key with any missing parents, or opens it if it is there, and sets its default value
// when a text is given. Returns the first error, so that tests can compare the code, also inside a
// child process.
LONG makeKey(const std::string& path, const char* text = nullptr) {
  HKEY key = nullptr;
  LONG r = RegCreateKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                           &key, nullptr);
  if (r != ERROR_SUCCESS) return r;
  if (text) {
    r = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                       static_cast<DWORD>(std::strlen(text) + 1));
  }
  RegCloseKey(key);
  return r;
}

// The key's default text, "missing" when it has none.
std::string defaultText(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return "missing";
  }
  // Zero-filled and with one byte held back from the call, so the result is terminated even if the
  // stored data is not.
  char data[256] = {};
  DWORD size = sizeof data - 1;
  const LONG r = RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(key);
  return r == ERROR_SUCCESS ? data : "missing";
}

TEST(RegistryText, ParserAcceptsExactlyTheFormat) {
  // "next 4" is the first serial not yet given out. The root is 1, which leaves 2 and 3 for the
  // keys below.
  const std::string head = "zanqob-registry 1\nnext 4\n";
  // A key line holds serial, parent and name; a value line holds key, type, hex data and name. So
  // "value 2 1 6100 " is the text "a" with its terminator under the empty default name, and "value
  // 3 3  x%25" has no data and the name "x%".
  const std::string good = head + "key 2 1 A%20B\nvalue 2 1 6100 \nkey 3 2 c\nvalue 3 3  x%25\n";
  auto tree = winParseRegistry(good);
  ASSERT_TRUE(tree);
  EXPECT_EQ(winFormatRegistry(*tree), good) << "a parsed file is written back as it was";
  // Many of these would be readable but are a second spelling of something the writer puts down in
  // one way, such as a leading zero, upper-case hex, or %41 for a plain "A". Accepting them would
  // break the rule that a parsed file is written back unchanged. 4294967296 is 2^32, one past the
  // largest type.
  const struct {
    const char* what;
    std::string text;
  } refused[] = {
      {"empty", ""},
      {"no final newline", head + "key 2 1 A"},
      {"other version", "zanqob-registry 2\nnext 4\n"},
      {"no next line", "zanqob-registry 1\n"},
      {"carriage return", "zanqob-registry 1\r\nnext 4\n"},
      {"serial from next on", head + "key 4 1 A\n"},
      {"root serial", head + "key 1 1 A\n"},
      {"leading zero", head + "key 02 1 A\n"},
      {"unknown parent", head + "key 2 3 A\n"},
      {"names equal without case", head + "key 2 1 a\nkey 3 1 A\n"},
      {"backslash in a name", head + "key 2 1 a\\b\n"},
      {"empty key name", head + "key 2 1 \n"},
      {"a literal escape", head + "key 2 1 %41\n"},
      {"lower-case escape", head + "key 2 1 a%2f\n"},
      {"cut escape", head + "key 2 1 a%2\n"},
      {"value of no key", head + "value 2 1 00 \n"},
      {"odd hex data", head + "key 2 1 A\nvalue 2 1 0 \n"},
      {"upper-case hex data", head + "key 2 1 A\nvalue 2 1 AB \n"},
      {"type past 32 bits", head + "key 2 1 A\nvalue 2 4294967296 00 \n"},
      {"values equal without case", head + "key 2 1 A\nvalue 2 1  v\nvalue 2 1  V\n"},
      {"extra field", head + "key 2 1 A B\n"},
      {"unknown record", head + "link 2 1 A\n"},
      {"blank line", head + "\n"},
  };
  for (const auto& c : refused) EXPECT_FALSE(winParseRegistry(c.text)) << c.what;
}

TEST(RegistryStore, MissingFileIsAnEmptyRootAndAWriteMakesIt) {
  ScratchRegistry reg;
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "A", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  // The failed open must not have made the file; creating it is left to the first write.
  EXPECT_FALSE(zantest::exists(reg.file()));
  ASSERT_EQ(makeKey("A\\B", "text"), ERROR_SUCCESS);
  // A search from position 0 that finds position 0 means that the file starts with this line.
  EXPECT_EQ(zantest::readFile(reg.file()).rfind("zanqob-registry 1\n", 0), 0u);
  EXPECT_EQ(reg.listing(), (std::vector<std::string>{"A", "A\\B", "A\\B [@] 1 text\\x00"}));
}

TEST(RegistryStore, DefaultFileIsInAPrivateFolderOfTheDataFolder) {
  zantest::TempDir data;
  // With no file named by QOB_REGISTRY_FILE, the place is derived from XDG_DATA_HOME.
  zantest::ScopedEnv unnamed("QOB_REGISTRY_FILE", nullptr);
  zantest::ScopedEnv xdg("XDG_DATA_HOME", (data / "share").c_str());
  ASSERT_EQ(makeKey("Here"), ERROR_SUCCESS);
  struct stat st {};
  // Looks at the entry itself without following a link; the folder must be open to its owner
  // alone.
  ASSERT_EQ(::lstat((data / "share/zanqob").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(zantest::exists(data / "share/zanqob/registry"));

  zantest::ScopedEnv elsewhere("XDG_DATA_HOME", (data / "other").c_str());
  ::mkdir((data / "other").c_str(), 0700);
  // The link leads to the very folder accepted above, so the refusal comes from the link and not
  // from what it points to.
  ASSERT_EQ(::symlink((data / "share/zanqob").c_str(), (data / "other/zanqob").c_str()), 0);
  EXPECT_EQ(makeKey("There"), ERROR_ACCESS_DENIED) << "a linked folder is not used";
}

TEST(RegistryStore, KilledWritersTemporaryIsIgnoredAndClearedByTheNextWriter) {
  ScratchRegistry reg;
  ASSERT_EQ(makeKey("Kept", "old"), ERROR_SUCCESS);
  Pipe paused;
  // The pause hook captures nothing and reaches the pipe through this static pointer, which has to
  // be set before the child starts.
  static Pipe* pausedPipe = nullptr;
  pausedPipe = &paused;
  const pid_t writer = runChild([] {
    // The hook stops the writer when the temporary exists but has not yet replaced the store file.
    // It never returns, so the writer stays there until it is killed.
    winRegistrySetWriterPause([] {
      pausedPipe->send('P');
      for (;;) ::pause();
    });
    return makeKey("Kept", "new") == ERROR_SUCCESS ? 0 : 1;
  });
  // The kill must wait for this signal; sent earlier, it could hit the writer before there was a
  // temporary.
  ASSERT_EQ(paused.receive(10000), 'P');
  ::kill(writer, SIGKILL);
  EXPECT_EQ(waitChild(writer), -1);
  EXPECT_EQ(zantest::entryNames(reg.dir().path()).size(), 3u) << "file, lock and temporary";
  EXPECT_EQ(defaultText("Kept"), "old");
  // Writes a different key, to show that any next writer clears the leftover and that the lock
  // file of the dead process does not block it. The unfinished "new" must not appear.
  ASSERT_EQ(makeKey("Other"), ERROR_SUCCESS);
  EXPECT_EQ(zantest::entryNames(reg.dir().path()),
            (std::vector<std::string>{"registry", "registry.lock"}));
  EXPECT_EQ(defaultText("Kept"), "old");
}

TEST(RegistryStore, CorruptFileIsRefusedAndKeptByteForByte) {
  ScratchRegistry reg;
  // The last line names key 9, which does not exist. The line for A is sound, yet opening A must
  // fail too: a file is refused as a whole.
  const std::string corrupt = "zanqob-registry 1\nnext 3\nkey 2 1 A\nvalue 9 1 00 \n";
  zantest::writeFile(reg.file(), corrupt);
  const zantest::ChildResult child = zantest::runInChild([] {
    std::string codes;
    HKEY key = nullptr;
    codes += std::to_string(makeKey("B", "x")) + " ";
    codes += std::to_string(RegOpenKeyExA(HKEY_CLASSES_ROOT, "A", 0, KEY_READ, &key)) + " ";
    codes += std::to_string(RegDeleteKeyA(HKEY_CLASSES_ROOT, "A"));
    return codes;
  });
  ASSERT_TRUE(child.exitedNormally);
  const std::string bad = std::to_string(ERROR_BADDB);
  EXPECT_EQ(child.report, bad + " " + bad + " " + bad);
  EXPECT_EQ(zantest::readFile(reg.file()), corrupt);
  // The same refusal in this process; again the write must not replace the damaged file with a
  // fresh one.
  EXPECT_EQ(makeKey("C"), static_cast<LONG>(ERROR_BADDB));
  EXPECT_EQ(zantest::readFile(reg.file()), corrupt);
}

TEST(RegistryStore, AChangeInOneProcessIsSeenInAnother) {
  ScratchRegistry reg;
  ASSERT_EQ(makeKey("Shared", "before"), ERROR_SUCCESS);
  // Reads before the child writes, so that a copy of the file held in this process would be out of
  // date and show up in the check below.
  EXPECT_EQ(defaultText("Shared"), "before");
  const pid_t child = runChild([] {
    return makeKey("Shared", "after") == ERROR_SUCCESS && makeKey("Shared\\New") == ERROR_SUCCESS
               ? 0
               : 1;
  });
  ASSERT_EQ(waitChild(child), 0);
  EXPECT_EQ(defaultText("Shared"), "after");
  EXPECT_EQ(reg.listing(), (std::vector<std::string>{"Shared", "Shared [@] 1 after\\x00",
                                                     "Shared\\New"}));
}

TEST(RegistryStore, ProcessesWritingAtOnceAllLand) {
  ScratchRegistry reg;
  std::vector<pid_t> children;
  for (int p = 0; p < 3; ++p) {
    children.push_back(runChild([p] {
      for (int i = 0; i < 30; ++i) {
        const std::string path = "P" + std::to_string(p) + "\\K" + std::to_string(i);
        // Ends the child with status 1, which the parent's waitChild check reports.
        if (makeKey(path, "v") != ERROR_SUCCESS) return 1;
      }
      return 0;
    }));
  }
  for (pid_t c : children) EXPECT_EQ(waitChild(c), 0);
  // Each process leaves one parent, 30 keys and 30 default values, so 61 entries and 183 in all.
  EXPECT_EQ(reg.listing().size(), 3u * (1 + 2 * 30));
}

TEST(RegistryStore, AUserWhoCannotWriteTheFolderStillReadsAndIsRefusedWrites) {
  ScratchRegistry reg;
  ASSERT_EQ(makeKey("Seen", "text"), ERROR_SUCCESS);
  const std::string before = zantest::readFile(reg.file());
  ASSERT_EQ(::chmod(reg.file().c_str(), 0644), 0);
  // Without write permission on the folder neither a temporary nor a new lock file can be made in
  // it, while the file itself stays readable. Root would pass these permission checks, hence the
  // unprivileged run.
  ASSERT_EQ(::chmod(reg.dir().path().c_str(), 0555), 0);
  const int status = zantest::runUnprivileged([] {
    // Status 1 means that the read failed, 2 that the write gave another result than a denial.
    if (defaultText("Seen") != "text") return 1;
    return makeKey("Seen\\New") == static_cast<LONG>(ERROR_ACCESS_DENIED) ? 0 : 2;
  });
  EXPECT_EQ(status, 0);
  ::chmod(reg.dir().path().c_str(), 0700);
  EXPECT_EQ(zantest::readFile(reg.file()), before);
}

}  // namespace
