#include "core/message_printing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/capture_stream.h"
#include "core/message_error_writer.h"
#include "kit/messages.h"
#include "kit/print.h"
#include "plservices/standalone_mode.h"
#include "ry/error.h"
#include "support/error_collector.h"
#include "support/program_run.h"
#include "zanqob/messages.h"

namespace {

const std::string kInvalidHandle = "Terminating QOB: Invalid QOB handle";

using zantest::ErrorCollector;

TEST(MessagePrinting, TextsAreCutToLeaveRoomForTheNewline) {
  // "Could not create directory: '" + path + "'" is 30 characters plus the path.
  for (size_t whole : {2045u, 2046u, 2047u, 2048u, 5000u}) {
    std::string path(whole - 30, 'p');
    ErrorCollector collector;
    int n = zanPrintErrorMsg(ZANQOB_COULD_NOT_CREATE_DIR, path.c_str());
    std::string full = "Could not create directory: '" + path + "'";
    ASSERT_EQ(full.size(), whole);
    EXPECT_EQ(n, static_cast<int>(whole) + 1) << whole;
    EXPECT_EQ(collector.text, full.substr(0, 2046) + "\n") << whole;
  }
}

TEST(MessagePrinting, AFormattingResultBelowOnePrintsNothing) {
  static const uint32_t ids[] = {0x3E0001};
  static const char* const keys[] = {"EMPTY"};
  static const char* const texts[] = {""};
  static const ktMessageTable empty = {1, 0x3E, ids, keys, texts, ""};
  ASSERT_EQ(kt_mem_add_primary_message_table(ktGetMemoryContext(), &empty), 0);
  ErrorCollector collector;
  EXPECT_EQ(zanPrintErrorMsg(0x3E0001), 0);
  EXPECT_EQ(zanPrintErrorMsg(0x3C0006), -1);  // an unused id
  EXPECT_EQ(collector.text, "");
}

TEST(MessagePrinting, MessageTextIsUnformatted) {
  EXPECT_EQ(zanGetMessageText(ZANQOB_COULD_NOT_CREATE_DIR), "Could not create directory: '%s'");
  EXPECT_EQ(zanGetMessageText(0x3C0006), "");
}

TEST(MessagePrinting, RaisedErrorsCarryTheIdentifierAndTheFormattedText) {
  try {
    zanRaiseCatalogError("ZELCOR:getqobuserdata:BadKeyType", ZANQOB_WRONG_USER_DATA_KEY_TYPE,
                         "double");
    FAIL() << "returned";
  } catch (const ryInterpreterError& e) {
    EXPECT_EQ(e.identifier(), "ZELCOR:getqobuserdata:BadKeyType");
    EXPECT_STREQ(e.what(),
                 "Wrong type of data used as QOB user data key. Keys must be strings. \n"
                 " Actual key type: 'double'.");
  }
}

// --- The two printing roads, each in a child process of its own -----------

// Runs one test of this program as a child, standalone or not.
zantest::ProgramRun runChild(const char* test, bool standalone) {
  return zantest::runThisTest(std::string("MessageRoadChild.") + test,
                              {{"QOB_STANDALONE"},
                               {"ZAN_MESSAGE_ROAD_CHILD=1",
                                standalone ? "QOB_STANDALONE=1" : "QOB_STANDALONE=0"}});
}

bool isChild() { return std::getenv("ZAN_MESSAGE_ROAD_CHILD") != nullptr; }

int hostWriterCalls = 0;
int hostWriter(const char*) { return ++hostWriterCalls; }

TEST(MessageRoadChild, StandaloneCaptureOnAndOff) {
  if (!isChild()) GTEST_SKIP() << "runs only as a child";
  ASSERT_TRUE(srIsStandaloneMode());
  zanCaptureErrorMessage(true);
  EXPECT_EQ(zanPrintErrorMsg(ZANQOB_INVALID_QOB_HANDLE),
            static_cast<int>(kInvalidHandle.size()) + 1);
  EXPECT_EQ(zanErrorCaptureStream.contents(), kInvalidHandle + "\n");
  zanCaptureErrorMessage(false);
  zanPrintErrorMsg(ZANQOB_INVALID_QOB_HANDLE);  // the parent reads it on standard error
  EXPECT_EQ(zanErrorCaptureStream.contents(), kInvalidHandle + "\n");
  // A host's writer stays in place in standalone mode.
  zanSetInternalErrorHandler(hostWriter);
  zanPrintErrorMsg(ZANQOB_FILE_EMPTY);
  EXPECT_EQ(hostWriterCalls, 1);
  EXPECT_EQ(zanGetInternalErrorWriter(), &hostWriter);
}

TEST(MessagePrinting, StandaloneRoadWritesToTheCaptureOrStandardError) {
  zantest::ProgramRun child = runChild("StandaloneCaptureOnAndOff", true);
  EXPECT_EQ(child.exitCode, 0) << child.out;
  EXPECT_EQ(child.err, kInvalidHandle + "\n");
}

TEST(MessageRoadChild, RuntimeRoadReplacesTheWriter) {
  if (!isChild()) GTEST_SKIP() << "runs only as a child";
  ASSERT_FALSE(srIsStandaloneMode());
  zanSetInternalErrorHandler(hostWriter);
  std::string printed;
  ktPrintCallback print = [](const char* piece, void* context) {
    *static_cast<std::string*>(context) += piece;
    return 0;
  };
  void* context = &printed;
  ktSwapVprintfCallbacks(&print, &context, nullptr, nullptr);
  zanPrintErrorMsg(ZANQOB_COULD_NOT_CREATE_DIR, "C:\\work\\100%d");
  zanCaptureErrorMessage(true);
  zanPrintErrorMsg(ZANQOB_FILE_EMPTY);  // capture gives way on this road too
  ktSwapVprintfCallbacks(&print, &context, nullptr, nullptr);
  EXPECT_EQ(hostWriterCalls, 0);
  EXPECT_EQ(zanErrorCaptureStream.contents(), "");
  EXPECT_EQ(zanGetInternalErrorWriter(), &zanRuntimePrintfWriter);
  EXPECT_EQ(printed, "Could not create directory: 'C:\\work\\100%d'\nFile is empty\n");
  // With the runtime's default callbacks, ktPrintf writes to standard output.
  zanPrintErrorMsg(ZANQOB_INVALID_QOB_HANDLE);
  std::fflush(stdout);
}

TEST(MessagePrinting, RuntimeRoadWritesThroughKtPrintf) {
  zantest::ProgramRun child = runChild("RuntimeRoadReplacesTheWriter", false);
  EXPECT_EQ(child.exitCode, 0) << child.out;
  EXPECT_NE(child.out.find(kInvalidHandle + "\n"), std::string::npos);
  EXPECT_EQ(child.err, "");
}

}  // namespace
