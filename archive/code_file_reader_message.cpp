#include "archive/code_file_reader_message.h"

#include <cstdint>
#include <cstring>

#include "core/message_printing.h"
#include "core/message_registration.h"
#include "kit/messages.h"

int zanPrintMessageToStreamV(std::ostream& out, int id, va_list args) {
  zanEnsureMessageCatalogue();
  char buffer[zanMessageBufferSize];
  const int n = kt_vsprintm(ktGetMessageContext(), buffer, sizeof buffer - 1,
                            static_cast<std::uint32_t>(id), args);
  if (n < 1) return n + 1;
  std::size_t length = std::strlen(buffer);
  if (length > sizeof buffer - 2) length = sizeof buffer - 2;
  buffer[length] = '\n';
  buffer[length + 1] = '\0';
  out << buffer;
  out.flush();
  return n + 2;
}

int zanPrintMessageToStream(std::ostream& out, int id, ...) {
  va_list args;
  va_start(args, id);
  const int n = zanPrintMessageToStreamV(out, id, args);
  va_end(args);
  return n;
}
