// The plain loops' rule for floating values into integers, written out as
// the element conversion states it: NaN gives 0, beyond the range the
// nearer end, else nearest with halves away from zero.
#ifndef ZAN_BENCH_PLAIN_ROUND_H
#define ZAN_BENCH_PLAIN_ROUND_H

#include <cmath>
#include <limits>

template <class T>
T plainRound(double x) {
  constexpr double lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  if (std::isnan(x)) return 0;
  if (x <= lo) return std::numeric_limits<T>::min();
  if (x >= hi) return std::numeric_limits<T>::max();
  return static_cast<T>(std::round(x));
}

#endif
