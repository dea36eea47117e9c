// Exported forwarders of the reference-counted interfaces: each continues in
// the object's own operation.  The operations report their failures
// themselves; the guard only keeps a stray exception from crossing the C
// boundary.
#include "core/boundary.h"
#include "zanqob/error_info.h"
#include "zanqob/ref_count_obj.h"

extern "C" ZANQOB_API int ref_count_obj_addref(ref_count_obj* obj) noexcept {
  return zan::guardedWithLastError(-1, [obj] { return obj->addref(); });
}

extern "C" ZANQOB_API int ref_count_obj_release(ref_count_obj* obj) noexcept {
  return zan::guardedWithLastError(-1, [obj] { return obj->release(); });
}

extern "C" ZANQOB_API const char* error_info_get_message(error_info* info) noexcept {
  return zan::guardedWithLastError<const char*>(nullptr, [info] { return info->get_message(); });
}

extern "C" ZANQOB_API int error_info_get_stack_trace(error_info* info, char*** frames) noexcept {
  return zan::guardedWithLastError(-1, [=] { return info->get_stack_trace(frames); });
}
