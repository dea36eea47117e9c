#include "core/active_print_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "archive/code_file_reader_script.h"
#include "core/message_error_writer.h"
#include "support/engine_instance.h"

namespace {

std::string internalErrors;
int collectError(const char* text) {
  internalErrors += text;
  return 0;
}

}  // namespace

TEST(ActivePrintHandler, TheActiveInstancesPrintHandlerElseTheDefaultErrorWriter) {
  internalErrors.clear();
  zanSetInternalErrorWriter(collectError);
  zanGetActivePrintHandler()("no instance\n");
  EXPECT_EQ(internalErrors, "no instance\n");

  std::string printed;
  {
    zantest::InstancePtr quiet = zantest::makeInstance(new WenQfileReader, nullptr);
    zanGetActivePrintHandler()("no handler\n");
    zantest::InstancePtr q = zantest::makeInstance(new WenQfileReader, &printed);
    zanPrintFunction writer = zanGetActivePrintHandler();
    writer("to the instance\n");
    EXPECT_EQ(printed, "to the instance\n");
  }
  EXPECT_EQ(internalErrors, "no instance\nno handler\n");
  zanSetInternalErrorWriter(nullptr);
}
