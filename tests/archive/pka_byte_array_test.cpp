/*
 * Checks who frees the bytes of a buffer after it allocates, borrows or clears.
 */
#include "archive/pka_byte_array.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(PKAByteArray, OwnsWhatItAllocatesAndBorrowsWithoutTakingOwnership) {
  PKAByteArray lender;
  std::memcpy(lender.allocate(4), "abcd", 4);
  EXPECT_EQ(lender.size(), 4u);
  EXPECT_TRUE(lender.owns());
  {
    PKAByteArray borrower;
    // Gives the borrower bytes of its own first, so the borrow has something to release.
    borrower.allocate(16);  // replaced (and freed) by the borrow
    borrower.borrow(lender);
    EXPECT_EQ(borrower.data(), lender.data());
    EXPECT_EQ(borrower.size(), 4u);
    EXPECT_FALSE(borrower.owns());
    borrower.clear();  // must not free the lender's bytes
    EXPECT_EQ(borrower.data(), nullptr);
    // Clearing ends the loan, and the empty buffer counts as owning again.
    EXPECT_TRUE(borrower.owns());
    borrower.borrow(lender);
  }  // nor may the borrower's destructor
  EXPECT_EQ(std::memcmp(lender.data(), "abcd", 4), 0);
}

TEST(PKAByteArray, BorrowingAnEmptyBufferOrItselfKeepsTheContentSound) {
  PKAByteArray empty;
  PKAByteArray buffer;
  buffer.allocate(3);
  // With nothing to borrow, the buffer still drops its 3 bytes and ends empty and owning.
  buffer.borrow(empty);
  EXPECT_EQ(buffer.data(), nullptr);
  EXPECT_EQ(buffer.size(), 0u);
  EXPECT_TRUE(buffer.owns());

  buffer.allocate(2)[0] = 'x';
  // Must change nothing: releasing the old bytes first would leave it pointing at freed memory.
  buffer.borrow(buffer);
  ASSERT_EQ(buffer.size(), 2u);
  EXPECT_EQ(buffer.data()[0], 'x');
  EXPECT_TRUE(buffer.owns());
}
