#include "archive/data_block.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <utility>
#include <vector>

#include "win/crt.h"
#include "win/unique_fd.h"

namespace {

constexpr std::size_t kVersionAt = 4, kVersionWidth = 32;
constexpr std::size_t kMajorAt = 36, kMajorWidth = 4;
constexpr std::size_t kMinorAt = 40, kMinorWidth = 4;
constexpr std::size_t kUuidAt = 44, kUuidWidth = 128;
constexpr std::size_t kStartOffsetAt = 224;
constexpr std::size_t kCompleteOffsetAt = 228;
constexpr std::int64_t kMessagesBegin = 232;
constexpr std::int64_t kMessagesEnd = 8188;

std::int32_t littleEndian32(const unsigned char* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) |
                                   static_cast<std::uint32_t>(p[1]) << 8 |
                                   static_cast<std::uint32_t>(p[2]) << 16 |
                                   static_cast<std::uint32_t>(p[3]) << 24);
}

std::string field(const unsigned char* block, std::size_t at, std::size_t width) {
  return std::string(reinterpret_cast<const char*>(block) + at, width);
}

bool insideMessageArea(std::int64_t offset) {
  return offset >= kMessagesBegin && offset <= kMessagesEnd;
}

bool readExactly(int fd, unsigned char* into, std::size_t size, std::uint64_t at) {
  while (size > 0) {
    const ssize_t got = pread(fd, into, size, static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into += got;
    size -= static_cast<std::size_t>(got);
    at += static_cast<std::uint64_t>(got);
  }
  return true;
}

void dump(const zanPkaDataBlock& b) {
  std::ostream& out = std::cout;
  out << "PKA_DataBlock:" << std::endl;
  out << "Data block size = " << b.size << " bytes" << std::endl;
  out << "version str=" << b.version << std::endl;
  out << "QOB Major Version:" << b.major << std::endl;
  out << "QOB Minor Version:" << b.minor << std::endl;
  out << "UUID:" << b.uuid << std::endl;
  out << "Start message:" << b.startMessage << std::endl;
  out << "Complete message:" << b.completeMessage << std::endl;
}

}  // namespace

std::optional<std::size_t> zanPkaDataBlockSize(const unsigned char lastFour[4],
                                               std::uint64_t fileSize) {
  const std::int32_t n = littleEndian32(lastFour);
  if (n < 0 || static_cast<std::uint64_t>(n) < kPkaDataBlockMinSize ||
      static_cast<std::uint64_t>(n) > fileSize) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(n);
}

std::optional<zanPkaDataBlock> zanParsePkaDataBlock(const unsigned char* block,
                                                    std::size_t size) {
  if (!block || size < kPkaDataBlockReadSize) return std::nullopt;
  const std::int64_t start = littleEndian32(block + kStartOffsetAt);
  const std::int64_t complete = littleEndian32(block + kCompleteOffsetAt);
  const std::int64_t completeEnd = start != 0 ? start : kMessagesEnd;
  if ((start != 0 && !insideMessageArea(start)) ||
      (complete != 0 && (!insideMessageArea(complete) || complete > completeEnd))) {
    return std::nullopt;
  }

  zanPkaDataBlock parsed;
  parsed.size = littleEndian32(block);
  parsed.version = field(block, kVersionAt, kVersionWidth);
  parsed.major = field(block, kMajorAt, kMajorWidth);
  parsed.minor = field(block, kMinorAt, kMinorWidth);
  parsed.uuid = field(block, kUuidAt, kUuidWidth);
  if (start != 0) parsed.startMessage = field(block, start, kMessagesEnd - start);
  if (complete != 0) parsed.completeMessage = field(block, complete, completeEnd - complete);
  return parsed;
}

zanPkaDataBlock zanReadPkaDataBlock(const char* archivePath) {
  if (!archivePath) return {};
  const winUniqueFd file(winOpen(archivePath, O_RDONLY));
  struct stat st;
  if (!file.valid() || fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  const auto fileSize = static_cast<std::uint64_t>(st.st_size);

  unsigned char lastFour[4];
  if (fileSize < sizeof lastFour ||
      !readExactly(file.get(), lastFour, sizeof lastFour, fileSize - sizeof lastFour)) {
    return {};
  }
  const std::optional<std::size_t> n = zanPkaDataBlockSize(lastFour, fileSize);
  if (!n) return {};

  std::vector<unsigned char> block(kPkaDataBlockReadSize);
  if (!readExactly(file.get(), block.data(), block.size(), fileSize - *n)) return {};
  std::optional<zanPkaDataBlock> parsed = zanParsePkaDataBlock(block.data(), block.size());
  if (!parsed) return {};
  if (std::getenv("PKAX_VERBOSE")) dump(*parsed);
  return *std::move(parsed);
}

std::string zanPkaDataBlockUuid(const zanPkaDataBlock& block) {
  return block.uuid.substr(0, std::strlen(block.uuid.c_str()));
}
