// Any archive tail handed to the data-block reader gives a block or the empty
// block, never a read outside the file; the file reader and the parser over
// the same bytes agree.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "archive/data_block.h"

namespace {

zanPkaDataBlock fromMemory(const uint8_t* data, size_t size) {
  if (size < 4) return {};
  const auto n = zanPkaDataBlockSize(data + size - 4, size);
  if (!n) return {};
  auto block = zanParsePkaDataBlock(data + size - *n, kPkaDataBlockReadSize);
  return block ? *block : zanPkaDataBlock{};
}

zanPkaDataBlock fromFile(const uint8_t* data, size_t size) {
  static const int fd = memfd_create("pka", 0);
  if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
    std::abort();
  }
  return zanReadPkaDataBlock(("/proc/self/fd/" + std::to_string(fd)).c_str());
}

bool same(const zanPkaDataBlock& a, const zanPkaDataBlock& b) {
  return a.size == b.size && a.version == b.version && a.major == b.major &&
         a.minor == b.minor && a.uuid == b.uuid && a.startMessage == b.startMessage &&
         a.completeMessage == b.completeMessage;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zanPkaDataBlock memory = fromMemory(data, size);
  if (!same(memory, fromFile(data, size))) std::abort();
  if (memory.startMessage.size() + memory.completeMessage.size() > 8188 - 232) std::abort();
  return 0;
}
