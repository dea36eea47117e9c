#include "array/native_array_compare.h"

#include <cstring>

#include "core/native_array_ptr.h"
#include "kit/hash.h"
#include "ry/ry.h"

bool arrays_identical(const ryArray* a, const ryArray* b) {
  if (!a || !b) return !a && !b;
  return ryIsIdentical(a, b);
}

std::int32_t compare_arrays(const ryArray* a, const ryArray* b) {
  if (!a) return b ? -1 : 0;
  if (!b) return 1;
  zan::NativeArrayPtr sa(rySerializeEx(a, rySERIALIZE_FLAGS));
  if (!sa) return -1;
  zan::NativeArrayPtr sb(rySerializeEx(b, rySERIALIZE_FLAGS));
  if (!sb) return 1;
  size_t na = ryGetN(sa.get());
  size_t nb = ryGetN(sb.get());
  if (na != nb) return na < nb ? -1 : 1;
  if (na == 0) return 0;
  return std::memcmp(ryGetData(sa.get()), ryGetData(sb.get()), na);
}

std::int32_t hash_array(const ryArray* a) {
  if (!a) return 0;
  zan::NativeArrayPtr s(rySerialize(a));
  if (!s) return 0;
  return static_cast<std::int32_t>(kt_hash_n_bytes(0, ryGetN(s.get()), ryGetData(s.get())));
}
