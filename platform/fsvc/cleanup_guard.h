// Runs a stored callable when the guard ends, unless it was disarmed.
#ifndef FSVC_CLEANUP_GUARD_H
#define FSVC_CLEANUP_GUARD_H

#include <functional>
#include <utility>

class fsCleanupFunctionGuard {
 public:
  fsCleanupFunctionGuard() = default;
  explicit fsCleanupFunctionGuard(std::function<void()> cleanup) : cleanup_(std::move(cleanup)) {}
  // The callable runs on every path out, unwinding included; what it throws
  // is dropped, as a destructor may not throw.
  ~fsCleanupFunctionGuard();
  fsCleanupFunctionGuard(const fsCleanupFunctionGuard&) = delete;
  fsCleanupFunctionGuard& operator=(const fsCleanupFunctionGuard&) = delete;

  void arm(std::function<void()> cleanup) { cleanup_ = std::move(cleanup); }
  void disarm() { cleanup_ = nullptr; }
  bool armed() const { return static_cast<bool>(cleanup_); }

 private:
  std::function<void()> cleanup_;
};

#endif
