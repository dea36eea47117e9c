#include "zanqob/numeric.h"

#include "kit/hash.h"
#include "ry/numeric.h"
#include "zanqob/runtime_lock.h"

namespace {

// Runs fn under the global runtime lock; the lock is given back however fn
// leaves, though none of these forwards throws.
template <class F>
auto locked(F fn) -> decltype(fn()) {
  plLock lock;
  return fn();
}

}  // namespace

extern "C" ZANQOB_API double zanGetEps(void) noexcept {
  return locked([] { return ryGetEps(); });
}

extern "C" ZANQOB_API double zanGetInf(void) noexcept {
  return locked([] { return ryGetInf(); });
}

extern "C" ZANQOB_API double zanGetNaN(void) noexcept {
  return locked([] { return ryGetNaN(); });
}

extern "C" ZANQOB_API bool zanIsFinite(double value) noexcept {
  return locked([=] { return ryIsFinite(value); });
}

extern "C" ZANQOB_API bool zanIsInf(double value) noexcept {
  return locked([=] { return ryIsInf(value); });
}

extern "C" ZANQOB_API bool zanIsNaN(double value) noexcept {
  return locked([=] { return ryIsNaN(value); });
}

extern "C" ZANQOB_API bool zanIsIdentical(const ryArray* a, const ryArray* b) noexcept {
  return locked([=] { return ryIsIdentical(a, b); });
}

extern "C" ZANQOB_API uint32_t zanHashNBytes(uint32_t seed, size_t count,
                                             const void* bytes) noexcept {
  return kt_hash_n_bytes(seed, count, bytes);
}

extern "C" ZANQOB_API int zanGetMaxPathLen(void) noexcept { return 1281; }

extern "C" ZANQOB_API int zanGetDotNetComponentType(void) noexcept { return 3; }

extern "C" ZANQOB_API int zanGetTAVTargetType(bool tav) noexcept { return tav ? 1 : 0; }

extern "C" ZANQOB_API bool zanqobInitialize(void) noexcept { return true; }
