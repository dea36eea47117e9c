// The calling thread's last error as a text, taken out of its slot.
#ifndef ZAN_TESTS_SUPPORT_LAST_ERROR_TEXT_H
#define ZAN_TESTS_SUPPORT_LAST_ERROR_TEXT_H

#include <string>

#include "zanqob/last_error.h"

namespace zantest {

// "<none>" when no error is pending.
inline std::string takeLastError() {
  error_info* e = nullptr;
  zancppGetLastError(&e);
  if (!e) return "<none>";
  const char* m = error_info_get_message(e);
  std::string text = m ? m : "";
  ref_count_obj_release(e);
  return text;
}

}  // namespace zantest

#endif
