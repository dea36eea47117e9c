/*
 * Checks how module names are resolved to handles and how a handle's file name is copied out.
 * Names are tried as null, as Linux file names and in Windows form, and an unknown one must give
 * null. The handle found for the library then feeds the buffer tests, where the result of a
 * full-size call sets the sizes for the short ones.
 */
#include "win/module_handle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "win/last_error.h"

namespace {

TEST(ModuleHandle, NullNameGivesTheExecutableAndUnloadedNamesGiveNull) {
  HMODULE self = GetModuleHandleA(nullptr);
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(GetModuleHandleA(nullptr), self);
  EXPECT_EQ(GetModuleHandleA("libnot_loaded_anywhere.so"), nullptr);
  // A module the program links is found by its file name, without loading.
  EXPECT_NE(GetModuleHandleA("libwin.so"), nullptr);
}

TEST(ModuleHandle, WindowsNamesFindTheExecutableAndLibraries) {
  HMODULE self = GetModuleHandleA(nullptr);
  HMODULE win = GetModuleHandleA("libwin.so");
  // The extension is matched without case and must fit the kind of module: "win.dll" finds the
  // library, "win.exe" does not.
  const struct {
    const char* name;
    HMODULE expected;
  } cases[] = {
      {"tests_platform_win.exe", self}, {"tests_platform_win.EXE", self},
      {"win", win},                     {"win.dll", win},
      {"win.DLL", win},                 {"other.exe", nullptr},
      {"win.exe", nullptr},             {".exe", nullptr},
      {"", nullptr},                    {"not_loaded.dll", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(GetModuleHandleA(c.name), c.expected) << c.name;
}

TEST(ModuleHandle, FileNameIsCutToTheBufferWhenItDoesNotFit) {
  HMODULE win = GetModuleHandleA("win");
  char full[4096];
  const DWORD length = GetModuleFileNameA(win, full, sizeof full);
  // Keeps length - 9 below from wrapping around, as DWORD is unsigned.
  ASSERT_GT(length, 10u);
  EXPECT_EQ(std::strlen(full), length);
  EXPECT_EQ(std::string(full).substr(length - 9), "libwin.so");
  EXPECT_EQ(full[0], '\\') << "the system's form";

  char cut[8];
  std::memset(cut, '#', sizeof cut);
  SetLastError(0);
  // Five bytes hold four characters and the terminator; the return value is the buffer size, and
  // cut[5] stays untouched.
  EXPECT_EQ(GetModuleFileNameA(win, cut, 5), 5u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::string(cut), std::string(full, 4));
  EXPECT_EQ(cut[5], '#');

  char exact[4096];
  EXPECT_EQ(GetModuleFileNameA(win, exact, length), length) << "no room for the terminator";
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(GetModuleFileNameA(win, exact, length + 1), length);
  EXPECT_EQ(GetModuleFileNameA(nullptr, exact, sizeof exact) > 0, true);
}

}  // namespace
