#include "core/message_printing.h"

#include <cstring>
#include <sstream>

#include "core/boundary.h"
#include "core/message_error_writer.h"
#include "core/message_registration.h"
#include "kit/messages.h"
#include "plservices/standalone_mode.h"
#include "ry/error.h"
#include "zanqob/messages.h"

namespace {

int printError(int id, va_list args) {
  if (!srIsStandaloneMode()) zanSetInternalErrorWriter(zanRuntimePrintfWriter);
  zanEnsureMessageCatalogue();
  char buffer[zanMessageBufferSize];
  int n = kt_vsprintm(ktGetMessageContext(), buffer, sizeof buffer, static_cast<uint32_t>(id),
                      args);
  if (n < 1) return n;
  // Keep room for the newline and the terminating NUL.
  std::size_t length = std::strlen(buffer);
  if (length > sizeof buffer - 2) length = sizeof buffer - 2;
  buffer[length] = '\n';
  buffer[length + 1] = '\0';
  zanWriteErrorText(buffer);
  return n + 1;
}

}  // namespace

std::string zanGetMessageText(int id) {
  zanEnsureMessageCatalogue();
  const char* text = kt_get_message(ktGetMessageContext(), static_cast<uint32_t>(id));
  return text ? text : "";
}

void zanRaiseCatalogError(const char* errorId, int id, ...) {
  zanEnsureMessageCatalogue();
  std::string text;
  {
    char buffer[zanMessageBufferSize];
    va_list args;
    va_start(args, id);
    kt_vsprintm(ktGetMessageContext(), buffer, sizeof buffer, static_cast<uint32_t>(id), args);
    va_end(args);
    std::ostringstream stream;
    stream << buffer;
    stream.flush();
    text = stream.str();
  }
  ryErrMsgIdAndTxt(errorId, "%s", text.c_str());
}

extern "C" {

ZANQOB_API int zanPrintErrorMsgV(int id, va_list args) noexcept {
  return zan::guarded(-1, [&] { return printError(id, args); });
}

ZANQOB_API int zanPrintErrorMsg(int id, ...) noexcept {
  va_list args;
  va_start(args, id);
  int n = zanPrintErrorMsgV(id, args);
  va_end(args);
  return n;
}

}
