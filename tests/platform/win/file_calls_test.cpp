// The Windows file calls over the POSIX file system: results, the codes of
// the thread's last error, and the message texts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "support/temp_dir.h"
#include "win/crt.h"
#include "win/fault_injection.h"
#include "win/files.h"
#include "win/find_files.h"
#include "win/last_error.h"
#include "win/posix_path.h"
#include "win/system_messages.h"

namespace {

using zantest::TempDir;
using zantest::writeFile;

TEST(WinFiles, FailuresGiveTheWindowsCodes) {
  TempDir dir;
  writeFile(dir / "full/f", "x");
  writeFile(dir / "file", "x");
  const struct {
    const char* what;
    BOOL (*call)(const char*);
    std::string path;
    DWORD code;
  } cases[] = {
      {"delete missing file", DeleteFileA, dir.sys("nope"), ERROR_FILE_NOT_FOUND},
      {"delete in missing dir", DeleteFileA, dir.sys("nodir\\f"), ERROR_PATH_NOT_FOUND},
      {"delete a directory", DeleteFileA, dir.sys("full"), ERROR_ACCESS_DENIED},
      {"remove missing dir", RemoveDirectoryA, dir.sys("nope"), ERROR_FILE_NOT_FOUND},
      {"remove full dir", RemoveDirectoryA, dir.sys("full"), ERROR_DIR_NOT_EMPTY},
      {"remove a file", RemoveDirectoryA, dir.sys("file"), ERROR_DIRECTORY},
  };
  for (const auto& c : cases) {
    SetLastError(0);
    EXPECT_FALSE(c.call(c.path.c_str())) << c.what;
    EXPECT_EQ(GetLastError(), c.code) << c.what;
  }
}

TEST(WinFiles, ReadOnlyFileIsRefusedUntilItsAttributeIsCleared) {
  TempDir dir;
  writeFile(dir / "ro", "x");
  ASSERT_TRUE(SetFileAttributesA(dir.sys("ro").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributesA(dir.sys("ro").c_str()), FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(DeleteFileA(dir.sys("ro").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  ASSERT_TRUE(SetFileAttributesA(dir.sys("ro").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(DeleteFileA(dir.sys("ro").c_str()));
  EXPECT_FALSE(zantest::exists(dir / "ro"));
}

TEST(WinFiles, LinksAreHandledAsThemselves) {
  TempDir dir, outside;
  writeFile(outside / "target", "t");
  ASSERT_EQ(::chmod((outside / "target").c_str(), 0644), 0);
  ASSERT_EQ(::symlink((outside / "target").c_str(), (dir / "link").c_str()), 0);
  ASSERT_EQ(::symlink(outside.path().c_str(), (dir / "dirlink").c_str()), 0);
  EXPECT_TRUE(SetFileAttributesA(dir.sys("link").c_str(), FILE_ATTRIBUTE_READONLY));
  struct stat st {};
  ASSERT_EQ(::stat((outside / "target").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u) << "the target's mode is not touched";
  EXPECT_FALSE(RemoveDirectoryA(dir.sys("dirlink").c_str()));
  EXPECT_TRUE(DeleteFileA(dir.sys("dirlink").c_str()));
  EXPECT_TRUE(DeleteFileA(dir.sys("link").c_str()));
  EXPECT_TRUE(zantest::exists(outside / "target"));
}

TEST(WinFind, ListsEntriesThenEndsWithNoMoreFiles) {
  TempDir dir;
  writeFile(dir / "a", "12345");
  writeFile(dir / "sub/x", "");
  writeFile(dir / "back\\slash", "");  // has no name in the system's form
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA((dir.sys() + "\\*").c_str(), &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  std::set<std::string> names;
  DWORD sizeOfA = 0, attributesOfSub = 0;
  do {
    names.insert(data.cFileName);
    if (std::string(data.cFileName) == "a") sizeOfA = data.nFileSizeLow;
    if (std::string(data.cFileName) == "sub") attributesOfSub = data.dwFileAttributes;
  } while (FindNextFileA(h, &data));
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_TRUE(FindClose(h));
  EXPECT_EQ(names, (std::set<std::string>{".", "..", "a", "sub"}));
  EXPECT_EQ(sizeOfA, 5u);
  EXPECT_TRUE(attributesOfSub & FILE_ATTRIBUTE_DIRECTORY);

  EXPECT_EQ(FindFirstFileA((dir.sys("missing") + "\\*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(FindFirstFileA((dir.sys() + "\\*.none").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(WinFaults, InjectedFailuresAndCallCounts) {
  TempDir dir;
  ASSERT_EQ(::mkdir((dir / "d").c_str(), 0700), 0);
  winResetFaults();
  winFailNextCalls("RemoveDirectoryA", ERROR_SHARING_VIOLATION, 2);
  EXPECT_FALSE(RemoveDirectoryA(dir.sys("d").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(RemoveDirectoryA(dir.sys("d").c_str()));
  EXPECT_TRUE(zantest::exists(dir / "d"));
  EXPECT_TRUE(RemoveDirectoryA(dir.sys("d").c_str()));
  EXPECT_EQ(winCallCount("RemoveDirectoryA"), 3);
  winResetFaults();
  EXPECT_EQ(winCallCount("RemoveDirectoryA"), 0);
}

TEST(WinMessages, SystemTextsOfTheCodes) {
  const struct {
    DWORD code;
    const char* text;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
      {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
      {ERROR_ACCESS_DENIED, "Access is denied."},
      {ERROR_INVALID_DATA, "The data is invalid."},
      {ERROR_NO_MORE_FILES, "There are no more files."},
      {ERROR_SHARING_VIOLATION,
       "The process cannot access the file because it is being used by another process."},
      {ERROR_LOCK_VIOLATION,
       "The process cannot access the file because another process has locked a portion of the "
       "file."},
  };
  for (const auto& c : cases) {
    char* text = nullptr;
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, c.code, 0x400, reinterpret_cast<char*>(&text), 0,
                                   nullptr);
    ASSERT_NE(text, nullptr) << c.code;
    EXPECT_EQ(std::string(text, n), c.text);
    LocalFree(text);
  }
  char small[8];
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 5, 0, small, sizeof small, nullptr), 0u);
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 424242, 0, small, sizeof small, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_MR_MID_NOT_FOUND);
}

TEST(WinPaths, ConversionAndTheCurrentDirectory) {
  EXPECT_EQ(winToPosixPath("C:\\a\\b/c"), "C:/a/b/c");
  std::string out = "unchanged";
  EXPECT_FALSE(winFromPosixPath("/a/b\\c", out));
  EXPECT_EQ(out, "unchanged");
  EXPECT_TRUE(winFromPosixPath("/a/b", out));
  EXPECT_EQ(out, "\\a\\b");

  char cwd[4096], sys[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_NE(winGetCwd(sys, sizeof sys), nullptr);
  EXPECT_EQ(std::string(sys), zantest::toSys(cwd));
  EXPECT_EQ(winGetCwd(sys, 2), nullptr);
  EXPECT_EQ(errno, ERANGE);
}

}  // namespace
