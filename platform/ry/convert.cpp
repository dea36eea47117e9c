#include "ry/convert.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The element type of each class with plain elements.
template <ryClassID Id> struct Element;
template <> struct Element<ryLOGICAL_CLASS> { using type = ryLogical; };
template <> struct Element<ryCHAR_CLASS> { using type = ryChar; };
template <> struct Element<ryDOUBLE_CLASS> { using type = ryDouble; };
template <> struct Element<rySINGLE_CLASS> { using type = rySingle; };
template <> struct Element<ryINT8_CLASS> { using type = ryInt8; };
template <> struct Element<ryUINT8_CLASS> { using type = ryUint8; };
template <> struct Element<ryINT16_CLASS> { using type = ryInt16; };
template <> struct Element<ryUINT16_CLASS> { using type = ryUint16; };
template <> struct Element<ryINT32_CLASS> { using type = ryInt32; };
template <> struct Element<ryUINT32_CLASS> { using type = ryUint32; };
template <> struct Element<ryINT64_CLASS> { using type = ryInt64; };
template <> struct Element<ryUINT64_CLASS> { using type = ryUint64; };

constexpr ryClassID kClasses[] = {ryLOGICAL_CLASS, ryCHAR_CLASS,   ryDOUBLE_CLASS, rySINGLE_CLASS,
                                  ryINT8_CLASS,    ryUINT8_CLASS,  ryINT16_CLASS,  ryUINT16_CLASS,
                                  ryINT32_CLASS,   ryUINT32_CLASS, ryINT64_CLASS,  ryUINT64_CLASS};
constexpr size_t kClassCount = sizeof kClasses / sizeof kClasses[0];

int slotOf(ryClassID id) {
  for (size_t i = 0; i < kClassCount; ++i)
    if (kClasses[i] == id) return static_cast<int>(i);
  return -1;
}

// Integer (or char) to a narrower or differently signed integer: the nearer
// end when the value does not fit.
template <class To, class From>
To integerToInteger(From v) {
  using L = std::numeric_limits<To>;
  if constexpr (std::is_signed_v<From>) {
    const int64_t x = v;
    if (x < 0) {
      if constexpr (!std::is_signed_v<To>) {
        return 0;
      } else if constexpr (sizeof(To) < sizeof(int64_t)) {
        return x < int64_t{L::min()} ? L::min() : static_cast<To>(x);
      } else {
        return static_cast<To>(x);
      }
    }
    if constexpr (uint64_t{L::max()} < uint64_t{std::numeric_limits<int64_t>::max()})
      if (x > int64_t{L::max()}) return L::max();
    return static_cast<To>(x);
  } else {
    const uint64_t x = v;
    if constexpr (uint64_t{L::max()} < std::numeric_limits<uint64_t>::max())
      if (x > uint64_t{L::max()}) return L::max();
    return static_cast<To>(x);
  }
}

// max(x, lo) and min(x, hi) without a branch: a NaN x gives the bound.
// Compilers keep the plain forms as branches (for NaN and signed zeros),
// which random data mispredicts.
inline double atLeast(double x, double lo) {
#if defined(__SSE2__)
  return _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(x), _mm_set_sd(lo)));
#else
  return x > lo ? x : lo;
#endif
}

inline double atMost(double x, double hi) {
#if defined(__SSE2__)
  return _mm_cvtsd_f64(_mm_min_sd(_mm_set_sd(x), _mm_set_sd(hi)));
#else
  return x < hi ? x : hi;
#endif
}

// Rounds a value already known to lie inside the range of I, halves away
// from zero.  x - trunc(x) is exact for every double.
template <class I = int64_t>
inline I roundInside(double x) {
  const I t = static_cast<I>(x);
  const double f = x - static_cast<double>(t);
  return static_cast<I>(t + (f >= 0.5) - (f <= -0.5));
}

// Floating to integer (or char): NaN 0, beyond the range the nearer end.
// No cast ever sees a value outside its target.
template <class To>
To floatToInteger(double x) {
  using L = std::numeric_limits<To>;
  if constexpr (sizeof(To) < sizeof(int64_t)) {
    // Both ends are whole doubles, so clamping before rounding is exact.
    // Written as selects, so that the loop needs no branch.
    constexpr double lo = static_cast<double>(L::min());
    constexpr double hi = static_cast<double>(L::max());
    double c = atMost(atLeast(x, lo), hi);  // NaN gives lo here ...
    c = std::isnan(x) ? 0.0 : c;             // ... and 0 here
    using Whole = std::conditional_t<(sizeof(To) < sizeof(int32_t) || std::is_same_v<To, int32_t>), int32_t,
                                     int64_t>;
    return static_cast<To>(roundInside<Whole>(c));
  } else if constexpr (std::is_signed_v<To>) {
    if (std::isnan(x)) return 0;
    if (x >= 0x1p63) return L::max();
    if (x <= -0x1p63) return L::min();
    return roundInside(x);
  } else {
    if (!(x >= 0.5)) return 0;  // NaN, negatives and what rounds to 0
    if (x >= 0x1p64) return L::max();
    if (x >= 0x1p63) return static_cast<To>(x);  // whole already
    return static_cast<To>(roundInside(x));
  }
}

template <ryClassID To, ryClassID From>
typename Element<To>::type convertOne(typename Element<From>::type v) {
  using T = typename Element<To>::type;
  using F = typename Element<From>::type;
  if constexpr (From == ryLOGICAL_CLASS || To == ryLOGICAL_CLASS) {
    return v != F{0} ? T{1} : T{0};
  } else if constexpr (std::is_floating_point_v<F> && !std::is_floating_point_v<T>) {
    return floatToInteger<T>(static_cast<double>(v));
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(v);  // IEEE nearest, ties to even; overflow to an infinity
  } else {
    return integerToInteger<T>(v);
  }
}

using Loop = void (*)(void*, const void*, size_t);

template <ryClassID To, ryClassID From>
void convertLoop(void* target, const void* source, size_t count) {
  if constexpr (To == From) {
    std::memmove(target, source, count * sizeof(typename Element<To>::type));
  } else {
    auto* t = static_cast<typename Element<To>::type*>(target);
    const auto* s = static_cast<const typename Element<From>::type*>(source);
    for (size_t i = 0; i < count; ++i) t[i] = convertOne<To, From>(s[i]);
  }
}

template <size_t... I>
constexpr std::array<Loop, sizeof...(I)> makeLoops(std::index_sequence<I...>) {
  return {&convertLoop<kClasses[I / kClassCount], kClasses[I % kClassCount]>...};
}

// Row: target class; column: source class.
constexpr std::array<Loop, kClassCount * kClassCount> kLoops =
    makeLoops(std::make_index_sequence<kClassCount * kClassCount>{});

}  // namespace

extern "C" bool ryConvertBufferToType(void* target, ryClassID targetClass, const void* source,
                                      ryClassID sourceClass, size_t count) {
  const int to = slotOf(targetClass);
  const int from = slotOf(sourceClass);
  if (to < 0 || from < 0) return false;
  if (count == 0) return true;
  if (!target || !source) return false;
  kLoops[static_cast<size_t>(to) * kClassCount + static_cast<size_t>(from)](target, source, count);
  return true;
}
