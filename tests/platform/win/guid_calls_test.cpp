// The COM library's GUID calls and the task allocator's failure hook.
#include <gtest/gtest.h>

#include <string>

#include "win/fault_injection.h"
#include "win/guid.h"
#include "win/task_memory.h"

namespace {

// Keeps the low byte of each character, which is enough for the ASCII text of a GUID. The text
// must be non-null and terminated.
std::string narrow(const OLECHAR* text) {
  std::string out;
  for (; *text; ++text) out += static_cast<char>(*text);
  return out;
}

TEST(GuidCalls, BracedTextNeedsRoomFor39Characters) {
  const GUID g{0x0123ABCDu, 0x4567u, 0x89EFu, {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10}};
  OLECHAR text[40];
  text[0] = u'?';
  // The text is 32 digits, 4 hyphens and 2 braces, so 38 characters, and the terminator makes 39.
  // A buffer of 38 is refused with 0 and left as it was.
  EXPECT_EQ(StringFromGUID2(&g, text, 38), 0);
  EXPECT_EQ(text[0], u'?');
  ASSERT_EQ(StringFromGUID2(&g, text, 39), 39);
  EXPECT_EQ(narrow(text), "{0123ABCD-4567-89EF-FEDC-BA9876543210}");
  OLECHAR* allocated = nullptr;
  ASSERT_EQ(StringFromCLSID(&g, &allocated), S_OK);
  EXPECT_EQ(narrow(allocated), narrow(text));
  CoTaskMemFree(allocated);
}

TEST(GuidCalls, HooksFailTheAllocationAndTheGenerator) {
  const GUID g{};
  OLECHAR* text = nullptr;
  const long live = CoTaskMemLiveBlockCount();
  // Counts allocations from here: the test's own is the first and succeeds, the one inside
  // StringFromCLSID is the second and fails.
  CoTaskMemFailAllocation(2);
  void* first = CoTaskMemAlloc(1);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(StringFromCLSID(&g, &text), E_OUTOFMEMORY);
  EXPECT_EQ(text, nullptr);
  CoTaskMemFree(first);
  EXPECT_EQ(CoTaskMemLiveBlockCount(), live);

  GUID made{};
  // Armed for one call, so the second CoCreateGuid succeeds.
  winFailNextCalls("CoCreateGuid", static_cast<DWORD>(E_FAIL), 1);
  EXPECT_EQ(CoCreateGuid(&made), E_FAIL);
  EXPECT_EQ(CoCreateGuid(&made), S_OK);
  winResetFaults();
  EXPECT_EQ(made.Data3 >> 12, 4) << "version 4";
  EXPECT_EQ(made.Data4[0] >> 6, 2) << "RFC 4122 variant";
}

}  // namespace
