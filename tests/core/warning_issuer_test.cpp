#include "core/warning_issuer.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/messages.h"
#include "kit/warnings.h"
#include "zanqob/messages.h"

namespace {

const std::string kExtracting =
    "Extracting PKA archive. This may take a few seconds, depending on the\n"
    " size of your application. Please wait...";

class WarningIssuer : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const char* id : {zanWarningExtract, zanWarningExtractNotExclusive,
                           zanWarningPkaLockWaitTimedOut})
      zanEnableWarning(id);
  }
  std::string written;
  int calls = 0;
  zanPrintFunction writer = [this](const char* text) {
    ++calls;
    written += text;
    return -7;  // never used
  };
};

TEST_F(WarningIssuer, WritesTheTextWithoutANewlineAndReturnsItsLength) {
  int n = zanIssueCatalogWarning(writer, zanWarningExtract, ZANQOB_COMPONENT_ROOT_DOESNT_EXIST);
  EXPECT_EQ(n, static_cast<int>(kExtracting.size()));
  EXPECT_EQ(written, kExtracting);
}

TEST_F(WarningIssuer, AWarningSwitchedOffIsNeitherFormattedNorWritten) {
  zanDisableWarning("QOB:Extract");
  long formatted = kt_message_format_count();
  EXPECT_EQ(zanIssueCatalogWarning(writer, "QOB:Extract", ZANQOB_COULD_NOT_CREATE_DIR, "d"), 0);
  EXPECT_EQ(kt_message_format_count(), formatted);
  EXPECT_EQ(calls, 0);

  // Other identifiers stay on.
  EXPECT_GT(zanIssueCatalogWarning(writer, "QOB:ExtractNotExclusive",
                                   ZANQOB_PKA_EXTRACT_NOT_EXCLUSIVE),
            0);
  EXPECT_EQ(calls, 1);

  zanEnableWarning("QOB:Extract");
  EXPECT_GT(zanIssueCatalogWarning(writer, "QOB:Extract", ZANQOB_PKA_EXTRACT_DONE), 0);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(kt_get_warning_status_id(ktGetWarningContext(), "QOB:Extract"), 1);
}

TEST_F(WarningIssuer, FailuresAndAMissingWriterWriteNothing) {
  EXPECT_EQ(zanIssueCatalogWarning(writer, zanWarningExtract, 0x3C0006), -1);
  EXPECT_EQ(zanIssueCatalogWarning(zanPrintFunction(), zanWarningExtract,
                                   ZANQOB_PKA_EXTRACT_DONE),
            0);
  EXPECT_EQ(calls, 0);
}

TEST_F(WarningIssuer, LongTextsKeepAtMost2047Characters) {
  std::string path(3000, 'q');
  int n = zanIssueCatalogWarning(writer, zanWarningExtract, ZANQOB_COULD_NOT_CREATE_DIR,
                                 path.c_str());
  std::string full = "Could not create directory: '" + path + "'";
  EXPECT_EQ(n, static_cast<int>(full.size()));
  EXPECT_EQ(written, full.substr(0, 2047));
}

}  // namespace
