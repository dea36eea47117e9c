// The countdown behind the allocators' failure injection: armed with n, the
// nth check from then on fails (1 = the next one), once; 0 disarms.  Checks
// from several threads each take one step.
#ifndef ZAN_PLATFORM_WIN_FAILURE_COUNTDOWN_H
#define ZAN_PLATFORM_WIN_FAILURE_COUNTDOWN_H

#include <atomic>

class winFailureCountdown {
 public:
  void arm(long n) { left_.store(n < 0 ? 0 : n); }

  // True when the armed countdown reaches this check.
  bool fails() {
    long n = left_.load();
    while (n > 0) {
      if (left_.compare_exchange_weak(n, n - 1)) return n == 1;
    }
    return false;
  }

 private:
  std::atomic<long> left_{0};
};

#endif
