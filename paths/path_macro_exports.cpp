#include "core/boundary.h"
#include "zanqob/path_macros.h"

// Only the allocation of the first table or of a macro can fail here.
extern "C" {

ZANQOB_API const char* zanGetPathMacro(const char* name) noexcept {
  return zan::guarded<const char*>(nullptr, [&] { return zanRuntimePathMacros::getInstance()->get(name); });
}

ZANQOB_API void zanAddPathMacro(const char* name, const char* value) noexcept {
  zan::guardedVoid([&] { zanRuntimePathMacros::getInstance()->add(name, value); });
}

ZANQOB_API void zanAddCanonicalPathMacro(const char* name, const char* path) noexcept {
  zan::guardedVoid([&] { zanRuntimePathMacros::getInstance()->add_canonical(name, path); });
}

ZANQOB_API void zanRemovePathMacro(const char* name) noexcept {
  zan::guardedVoid([&] { zanRuntimePathMacros::getInstance()->remove(name); });
}

}
