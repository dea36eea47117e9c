// Size arithmetic of compressed-column storage that saturates or reports
// overflow instead of wrapping, so that no buffer is ever sized short.
#ifndef ZANQOB_SPARSE_SPARSE_CAPACITY_H
#define ZANQOB_SPARSE_SPARSE_CAPACITY_H

#include <cstdint>
#include <limits>

namespace zan::sparse {

inline constexpr std::uint64_t kSaturated = std::numeric_limits<std::uint64_t>::max();

inline std::uint64_t saturatingMul(std::uint64_t a, std::uint64_t b) {
  std::uint64_t out;
  return __builtin_mul_overflow(a, b, &out) ? kSaturated : out;
}

inline std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) {
  std::uint64_t out;
  return __builtin_add_overflow(a, b, &out) ? kSaturated : out;
}

// The smallest multiple of `step` (> 0) not below x, or kSaturated.
inline std::uint64_t roundUpTo(std::uint64_t x, std::uint64_t step) {
  const std::uint64_t rest = x % step;
  return rest == 0 ? x : saturatingAdd(x, step - rest);
}

// Bytes of `count` elements of `size` bytes; false when that wraps.
inline bool bufferBytes(std::uint64_t count, std::uint64_t size, std::uint64_t* bytes) {
  return !__builtin_mul_overflow(count, size, bytes);
}

}  // namespace zan::sparse

#endif
