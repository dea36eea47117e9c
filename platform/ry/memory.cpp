#include "ry/memory.h"

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "win/failure_countdown.h"
#include "ry/model.h"
#include "ry/testing.h"

namespace {

// No object can be larger than this; asking the system is pointless.
constexpr size_t kMaxBytes = static_cast<size_t>(PTRDIFF_MAX);

// Armed by the test hook.
winFailureCountdown failure;

// A few large freed buffers kept for the next buffer that is written whole
// (a deep copy's body).  Below the allocator's mapping threshold freed
// memory is reused anyway; above it every new buffer is a fresh mapping
// that faults in each page, zeroed, before the copy overwrites it, which
// costs more than the copy itself.  Plain data with no destructor, so that
// it outlives every static array that frees into it.
class ReusedBuffers {
 public:
  static constexpr size_t kMinBytes = size_t{32} << 20;
  static constexpr size_t kMaxKeptBytes = size_t{256} << 20;

  // True when the buffer was kept instead of freed.
  bool keep(void* buffer) noexcept {
    const size_t bytes = ::malloc_usable_size(buffer);
    if (bytes < kMinBytes) return false;
    std::lock_guard<std::mutex> hold(mutex_);
    for (Slot& s : slots_) {
      if (s.buffer || kept_ + bytes > kMaxKeptBytes) continue;
      s = {buffer, bytes};
      kept_ += bytes;
      return true;
    }
    return false;
  }

  // A kept buffer of at least `bytes` (and not wastefully larger), or null.
  void* take(size_t bytes) noexcept {
    if (bytes < kMinBytes) return nullptr;
    std::lock_guard<std::mutex> hold(mutex_);
    Slot* best = nullptr;
    for (Slot& s : slots_) {
      if (!s.buffer || s.bytes < bytes || s.bytes / 2 > bytes) continue;
      if (!best || s.bytes < best->bytes) best = &s;
    }
    if (!best) return nullptr;
    void* buffer = best->buffer;
    kept_ -= best->bytes;
    *best = {nullptr, 0};
    return buffer;
  }

 private:
  struct Slot {
    void* buffer;
    size_t bytes;
  };
  std::mutex mutex_;
  Slot slots_[4] = {};
  size_t kept_ = 0;
};

ReusedBuffers reused;

}  // namespace

namespace ry {

void* allocateForOverwrite(size_t count, size_t size) noexcept {
  size_t bytes = 0;
  if (!checkedMul(count, size, &bytes) || bytes > kMaxBytes) return nullptr;
  if (bytes == 0) return ryCalloc(1, 1);
  if (failure.fails()) return nullptr;
  if (void* buffer = reused.take(bytes)) return buffer;
  return std::malloc(bytes);
}

}  // namespace ry

extern "C" {

void* ryCalloc(size_t count, size_t size) {
  size_t bytes = 0;
  if (!ry::checkedMul(count, size, &bytes) || bytes > kMaxBytes || failure.fails()) return nullptr;
  return bytes ? std::calloc(count, size) : std::calloc(1, 1);
}

void* ryRealloc(void* buffer, size_t size) {
  if (size == 0 || size > kMaxBytes || failure.fails()) return nullptr;
  return std::realloc(buffer, size);
}

void ryFree(void* buffer) {
  if (buffer && reused.keep(buffer)) return;
  std::free(buffer);
}

void ryFailNthAllocation(long n) { failure.arm(n); }

}
