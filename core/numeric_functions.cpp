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

extern "C" ZANQOB_API double zanGetEps(void) {
  return locked([] { return ryGetEps(); });
}

extern "C" ZANQOB_API double zanGetInf(void) {
  return locked([] { return ryGetInf(); });
}

extern "C" ZANQOB_API double zanGetNaN(void) {
  return locked([] { return ryGetNaN(); });
}

extern "C" ZANQOB_API bool zanIsFinite(double value) {
  return locked([=] { return ryIsFinite(value); });
}

extern "C" ZANQOB_API bool zanIsInf(double value) {
  return locked([=] { return ryIsInf(value); });
}

extern "C" ZANQOB_API bool zanIsNaN(double value) {
  return locked([=] { return ryIsNaN(value); });
}

extern "C" ZANQOB_API bool zanIsIdentical(const ryArray* a, const ryArray* b) {
  return locked([=] { return ryIsIdentical(a, b); });
}

extern "C" ZANQOB_API uint32_t zanHashNBytes(uint32_t seed, size_t count, const void* bytes) {
  return kt_hash_n_bytes(seed, count, bytes);
}

extern "C" ZANQOB_API int zanGetMaxPathLen(void) { return 1281; }

extern "C" ZANQOB_API int zanGetDotNetComponentType(void) { return 3; }

extern "C" ZANQOB_API int zanGetTAVTargetType(bool tav) { return tav ? 1 : 0; }

extern "C" ZANQOB_API bool zanqobInitialize(void) { return true; }
