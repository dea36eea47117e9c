/*
 * Copies a byte range between files with copy_file_range, repeating until it is complete, fails or
 * makes no progress. Two process-wide settings can force an error or cap the bytes copied, and a
 * counter records completed ranges.
 */
#include "pkart/range_copy.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace {

std::atomic<int> faultError{0};
std::atomic<long long> faultLimit{-1};
std::atomic<long> copiedRanges{0};

// One copy call, as the hooks leave it.
ssize_t copyOnce(int from, off_t* in, int to, off_t* out, std::int64_t size,
                 std::int64_t copiedSoFar) {
  if (const int error = faultError.load()) {
    errno = error;
    return -1;
  }
  const long long limit = faultLimit.load();
  // With a limit of 600 and a size of 1000, the copy stops at 600 with error 0; a negative limit
  // means no cap.
  if (limit >= 0) size = std::min<std::int64_t>(size, std::max<std::int64_t>(limit - copiedSoFar, 0));
  if (size == 0) return 0;
  return ::copy_file_range(from, in, to, out, static_cast<std::size_t>(size), 0);
}

}  // namespace

pkartRangeCopy pkartCopyRange(int from, std::int64_t offset, int to, std::int64_t size) {
  pkartRangeCopy result;
  off_t in = static_cast<off_t>(offset);
  off_t out = 0;
  while (result.copied < size) {
    // The call advances in and out itself, so a partial copy resumes where it stopped.
    const ssize_t n = copyOnce(from, &in, to, &out, size - result.copied, result.copied);
    if (n > 0) {
      result.copied += n;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      result.error = n < 0 ? errno : 0;
      return result;
    }
  }
  copiedRanges.fetch_add(1);
  return result;
}

extern "C" void pkartSetCopyFault(int error, long long limit) {
  faultError.store(error);
  faultLimit.store(limit);
}

extern "C" long pkartCopiedRanges(void) { return copiedRanges.load(); }
