// The library's error record: a message, an optional list of stack-frame
// texts and an atomic reference count.  Records live in the small-object
// pool; the pool is reached under the global runtime lock, and a record's
// contents are built and torn down outside it.
#ifndef ZANQOB_CORE_ERROR_INFO_H
#define ZANQOB_CORE_ERROR_INFO_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "core/pool_allocated.h"
#include "core/reference_count.h"
#include "zanqob/error_info.h"

// Message of a record made without one.
inline constexpr const char* kUnspecifiedErrorText = "Unspecified error";

class ErrorInfo final : public error_info, public PoolAllocated<ErrorInfo> {
 public:
  // A new record with one reference.  A null message gives "Unspecified
  // error"; a frame count of 0 or less gives no stack trace.  Null when the
  // pool yields no block; std::bad_alloc when the contents cannot be copied.
  static ErrorInfo* create(const char* message);
  static ErrorInfo* create(const char* message, char* const* frames, int frameCount);

  ErrorInfo(const ErrorInfo&) = delete;
  ErrorInfo& operator=(const ErrorInfo&) = delete;

  int addref() override;
  int release() override;
  const char* get_message() override;
  int get_stack_trace(char*** frames) override;

 private:
  ErrorInfo(const char* message, char* const* frames, int frameCount);
  ~ErrorInfo() override;
  void freeFrames() noexcept;

  char** frames_ = nullptr;     // strdup'ed texts in a new[]'ed array
  std::int32_t frameCount_ = -1;  // -1: no stack trace
  std::string message_;
  zan::ReferenceCount refs_{1};
};

#endif
