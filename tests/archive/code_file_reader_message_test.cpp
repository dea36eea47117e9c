#include "archive/code_file_reader_message.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/message_ids.h"

TEST(ReaderMessages, WrittenWithANewlineAndTheFormattersResultPlusTwo) {
  std::ostringstream out;
  EXPECT_EQ(zanPrintMessageToStream(out, ZANQOB_FILE_READ_FAILED), 17 + 2);
  EXPECT_EQ(out.str(), "File read Failed!\n");

  out.str("");
  EXPECT_EQ(zanPrintMessageToStream(out, ZANQOB_COULD_NOT_CREATE_DIR, "x"), 31 + 2);
  EXPECT_EQ(out.str(), "Could not create directory: 'x'\n");

  // A text longer than the buffer is cut so that the newline still fits.
  out.str("");
  const std::string longPath(5000, 'p');
  zanPrintMessageToStream(out, ZANQOB_COULD_NOT_CREATE_DIR, longPath.c_str());
  EXPECT_EQ(out.str().size(), 2047u);
  EXPECT_EQ(out.str().back(), '\n');

  out.str("");
  EXPECT_EQ(zanPrintMessageToStream(out, 0x3C7FFF), 0) << "an unknown id formats to -1";
  EXPECT_EQ(out.str(), "");
}
