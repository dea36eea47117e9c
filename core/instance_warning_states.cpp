#include "core/instance_warning_states.h"

#include <cctype>
#include <cstring>

#include "core/message_ids.h"
#include "core/warning_state.h"
#include "zanqob/messages.h"

namespace {

bool startsWith(const char* text, const char* word) {
  return std::strncmp(text, word, std::strlen(word)) == 0;
}

void applyWarningState(const char* text) {
  const char* colon = std::strchr(text, ':');
  if (!colon) {
    zanPrintErrorMsg(ZANQOB_MALFORMED_WARNING_STATUS_STRING, text);
    return;
  }
  const char* id = colon + 1;
  while (*id && std::isspace(static_cast<unsigned char>(*id))) ++id;
  // Only the leading letters count: anything between them and the colon is
  // not examined.
  if (startsWith(text, "on")) {
    zanSetWarningState(id, true);
  } else if (startsWith(text, "off")) {
    zanSetWarningState(id, false);
  } else {
    zanPrintErrorMsg(ZANQOB_INVALID_WARNING_STATE, id, text);
  }
}

}  // namespace

void zanApplyWarningStates(const char* const* states, std::int32_t count) {
  if (!states) return;
  for (std::int32_t i = 0; i < count; ++i) {
    if (states[i]) applyWarningState(states[i]);
  }
}
