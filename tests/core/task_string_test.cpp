#include "zanqob/task_string.h"

#include <gtest/gtest.h>

#include <cstring>

#include "win/task_memory.h"

namespace {

TEST(TaskString, FreesThroughTheTaskAllocator) {
  const long before = CoTaskMemLiveBlockCount();
  char* text = static_cast<char*>(CoTaskMemAlloc(6));
  std::memcpy(text, "hello", 6);
  zancppFreeString(text);
  zancppFreeString(nullptr);
  EXPECT_EQ(CoTaskMemLiveBlockCount(), before);
}

}  // namespace
