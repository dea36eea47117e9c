#include "zanqob/last_error.h"

#include "core/boundary.h"
#include "core/error_info.h"
#include "core/last_error_slot.h"

namespace {

// A record, or null when none can be made; never throws.
error_info* makeRecord(const char* message, char* const* frames, int count) noexcept {
  return zan::guarded<error_info*>(nullptr,
                                   [&] { return ErrorInfo::create(message, frames, count); });
}

}  // namespace

extern "C" ZANQOB_API int zancppCreateError(error_info** out, const char* message) noexcept {
  if (!out) return -1;
  *out = makeRecord(message, nullptr, 0);
  return *out ? 0 : -1;
}

// When no record can be made the slot is emptied anyway: the record pending
// before describes an older failure, not this one.
extern "C" ZANQOB_API void zancppSetLastError(const char* message) noexcept {
  zancppLastErrorSlot.put(makeRecord(message, nullptr, 0));
}

extern "C" ZANQOB_API void zancppSetLastErrorWithStackTrace(const char* message,
                                                            char*** frames, int count) noexcept {
  char* const* list = count > 0 && frames ? *frames : nullptr;
  zancppLastErrorSlot.put(makeRecord(message, list, list ? count : 0));
}

extern "C" ZANQOB_API int zancppGetLastError(error_info** out) noexcept {
  if (!out) return -1;
  *out = zancppLastErrorSlot.take();
  return 0;
}

extern "C" ZANQOB_API int zancppErrorCheck(void) noexcept {
  return zancppLastErrorSlot.peek() ? 0 : 1;
}
