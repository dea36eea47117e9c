// What the array interface's operations answer on failure, beside the last
// error: a size of all bits set, or a null handle, text or character pointer.
#ifndef ZANQOB_ARRAY_FAILURE_VALUES_H
#define ZANQOB_ARRAY_FAILURE_VALUES_H

#include <cstddef>

#include "zanqob/array_ref.h"
#include "zanqob/char_buffer.h"

inline constexpr std::size_t kNoSize = static_cast<std::size_t>(-1);
inline constexpr array_ref* kNoArray = nullptr;
inline constexpr char_buffer* kNoText = nullptr;
inline constexpr const char* kNoChars = nullptr;

#endif
