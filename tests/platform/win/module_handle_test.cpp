#include "win/module_handle.h"

#include <gtest/gtest.h>

namespace {

TEST(ModuleHandle, NullNameGivesTheExecutableAndUnloadedNamesGiveNull) {
  HMODULE self = GetModuleHandleA(nullptr);
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(GetModuleHandleA(nullptr), self);
  EXPECT_EQ(GetModuleHandleA("libnot_loaded_anywhere.so"), nullptr);
  // A module the program links is found by its file name, without loading.
  EXPECT_NE(GetModuleHandleA("libwin.so"), nullptr);
}

}  // namespace
