// Copies of byte ranges between files inside the kernel, so that the bytes
// of a member stored whole never pass through this process.
#ifndef PKART_RANGE_COPY_H
#define PKART_RANGE_COPY_H

#include <cstdint>

struct pkartRangeCopy {
  std::int64_t copied = 0;  // bytes written, from the start of the target
  int error = 0;            // why it stopped short: errno, or 0 at the source's end
};

// Copies `size` bytes at `offset` of `from` to the start of `to`.
pkartRangeCopy pkartCopyRange(int from, std::int64_t offset, int to, std::int64_t size);

extern "C" {
// Test hooks.  From now on every copy fails with `error` when it is not 0;
// otherwise, when `limit` is not negative, each range copy stops after
// `limit` bytes as if the source ended there.  (0, -1) copies for real.
void pkartSetCopyFault(int error, long long limit);
// Ranges copied whole since the process started.
long pkartCopiedRanges(void);
}

#endif
