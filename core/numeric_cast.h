// Checked conversion of counts to the engine's 32-bit integers.
#ifndef ZANQOB_CORE_NUMERIC_CAST_H
#define ZANQOB_CORE_NUMERIC_CAST_H

#include <cstddef>
#include <cstdint>
#include <exception>

namespace zan {

class PositiveOverflow : public std::exception {
 public:
  const char* what() const noexcept override {
    return "bad numeric conversion: positive overflow";
  }
};

inline std::int32_t toInt32(std::size_t count) {
  if (count > static_cast<std::size_t>(INT32_MAX)) throw PositiveOverflow();
  return static_cast<std::int32_t>(count);
}

}  // namespace zan

#endif
