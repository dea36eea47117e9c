// Inside the library only: the constants shared by the writer and the
// reader of the serialised form (see ry/serialize.h).
#ifndef RY_SERIAL_FORMAT_H
#define RY_SERIAL_FORMAT_H

#include <cstddef>
#include <cstdint>

namespace ry::serial {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the form is written in the host's byte order, which must be little-endian");

inline constexpr unsigned char kMagic[4] = {'r', 'y', 's', 'a'};
inline constexpr std::uint32_t kVersion = 1;

inline constexpr std::uint8_t kComplexFlag = 1;
inline constexpr std::uint8_t kSparseFlag = 2;

// Bounds that keep the reader's recursion and lists small.
inline constexpr std::size_t kMaxDimensions = 64;
inline constexpr int kMaxDepth = 200;

}  // namespace ry::serial

#endif
