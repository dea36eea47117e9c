#include "fsvc/error_message.h"

#include "win/last_error.h"
#include "win/system_messages.h"

std::string fsGetWinErrorMessage(std::uint32_t code) {
  if (code == fsLastError) code = GetLastError();
  const char* text = winSystemMessageText(code);
  return text ? text : "Error " + std::to_string(code);
}
