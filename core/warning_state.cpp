#include "core/warning_state.h"

#include "core/boundary.h"
#include "core/message_registration.h"
#include "kit/warnings.h"
#include "zanqob/messages.h"

void zanSetWarningState(const char* warningId, bool on) {
  zanEnsureMessageCatalogue();
  kt_set_warning_status_id(ktGetWarningContext(), warningId, on ? 1 : 0);
}

extern "C" {

ZANQOB_API void zanEnableWarning(const char* warningId) noexcept {
  zan::guardedVoid([&] { zanSetWarningState(warningId, true); });
}

ZANQOB_API void zanDisableWarning(const char* warningId) noexcept {
  zan::guardedVoid([&] { zanSetWarningState(warningId, false); });
}

}
