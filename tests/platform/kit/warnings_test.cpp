/*
 * Checks that warnings can be switched off by identifier and that a switched-off warning is never
 * formatted. The fixture gives each test a fresh manager and puts the previous one back
 * afterwards, so states set in one test do not reach the next. The last test adds a message table
 * to the current memory context and reads the format counter around each call to see whether
 * formatting took place.
 */
#include "kit/warnings.h"

#include <gtest/gtest.h>

#include "kit/messages.h"

namespace {

class KitWarnings : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = ktGetWarningManagerContext();
    manager_ = ktNewWarningManager(ktGetMemoryContext());
    ktSetWarningManagerContext(manager_);
  }
  void TearDown() override {
    // The previous manager goes back first, so the current one is never a deleted manager.
    ktSetWarningManagerContext(previous_);
    ktDeleteWarningManager(manager_);
  }
  ktWarningManager* previous_ = nullptr;
  ktWarningManager* manager_ = nullptr;
};

TEST_F(KitWarnings, EveryIdentifierIsOnUntilSwitchedOff) {
  ktWarningManager* context = ktGetWarningContext();
  ASSERT_EQ(context, manager_);
  EXPECT_EQ(kt_get_warning_status_id(context, "A:One"), 1);
  EXPECT_EQ(kt_set_warning_status_id(context, "A:One", 0), 0);
  EXPECT_EQ(kt_get_warning_status_id(context, "A:One"), 0);
  EXPECT_EQ(kt_get_warning_status_id(context, "A:Two"), 1);
  // Identifiers are case-sensitive: "a:one" is still on while "A:One" is off.
  EXPECT_EQ(kt_get_warning_status_id(context, "a:one"), 1);
  // A nonzero state means on and reads back as 1, not as the 5 stored here.
  EXPECT_EQ(kt_set_warning_status_id(context, "A:One", 5), 0);
  EXPECT_EQ(kt_get_warning_status_id(context, "A:One"), 1);
}

TEST_F(KitWarnings, StatesBelongToTheirManager) {
  kt_set_warning_status_id(manager_, "A:One", 0);
  ktWarningManager* other = ktNewWarningManager(ktGetMemoryContext());
  EXPECT_EQ(kt_get_warning_status_id(other, "A:One"), 1);
  ktDeleteWarningManager(other);
}

TEST_F(KitWarnings, WithoutAContextNothingIsStoredAndAllAreOn) {
  EXPECT_EQ(kt_set_warning_status_id(nullptr, "A:One", 0), -1);
  EXPECT_EQ(kt_get_warning_status_id(nullptr, "A:One"), 1);
  EXPECT_EQ(kt_set_warning_status_id(manager_, nullptr, 0), -1);
}

const uint32_t ids[] = {0x7D0001};
const char* const keys[] = {"W"};
const char* const texts[] = {"careful with %s"};
const ktMessageTable table = {1, 0x7D, ids, keys, texts, ""};

// Turns variable arguments into the va_list that the formatting call takes; va_start must name
// `size`, the last named parameter.
int warn(ktWarningManager* context, const char* id, char* buffer, size_t size, ...) {
  va_list args;
  va_start(args, size);
  int n = kt_vswarning_id(context, buffer, size, id, 0x7D0001, args);
  va_end(args);
  return n;
}

TEST_F(KitWarnings, AWarningThatIsOffIsNotFormatted) {
  ASSERT_EQ(kt_mem_add_primary_message_table(ktGetMemoryContext(), &table), 0);
  // Starts non-empty, so the empty string seen after the first call must have been written by that
  // call.
  char buffer[64] = "stale";
  long before = kt_message_format_count();
  kt_set_warning_status_id(manager_, "A:Off", 0);
  EXPECT_EQ(warn(manager_, "A:Off", buffer, sizeof buffer, "x"), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(kt_message_format_count(), before);
  // The count leaves out the terminator: 13 characters of "careful with " plus 6 of "knives" make
  // 19.
  EXPECT_EQ(warn(manager_, "A:On", buffer, sizeof buffer, "knives"), 19);
  EXPECT_STREQ(buffer, "careful with knives");
  EXPECT_EQ(kt_message_format_count(), before + 1);
}

}  // namespace
