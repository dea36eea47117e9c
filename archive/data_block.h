// The fixed-layout data block at the end of a component archive: version
// texts, the archive UUID and two messages.  The block's size N is the
// little-endian 32-bit integer in the file's last four bytes; offsets below
// are from the block's first byte.
//
//   0     4  size as the writer recorded it (shown by the dump only)
//   4    32  version text
//   36    4  runtime major version text
//   40    4  runtime minor version text
//   44  128  archive UUID text
//   224   4  offset of the start message (0 = none)
//   228   4  offset of the complete message (0 = none)
//   232      message area, up to offset 8188
//   N-4   4  N
//
// The start message runs from its offset to 8188; the complete message from
// its offset to the start message's offset (8188 when there is none).
#ifndef ZANQOB_ARCHIVE_DATA_BLOCK_H
#define ZANQOB_ARCHIVE_DATA_BLOCK_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Each text holds every byte of its field or range, NUL padding included.
struct zanPkaDataBlock {
  std::int32_t size = 0;
  std::string version;
  std::string major;
  std::string minor;
  std::string uuid;
  std::string startMessage;
  std::string completeMessage;
};

inline constexpr std::size_t kPkaDataBlockMinSize = 8192;
// Bytes of the block that are read: the header and the message area.
inline constexpr std::size_t kPkaDataBlockReadSize = 8188;

// N, when the file's last four bytes give a block that fits: at least 8192
// bytes and no larger than the file.
std::optional<std::size_t> zanPkaDataBlockSize(const unsigned char lastFour[4],
                                               std::uint64_t fileSize);

// Parses the first `size` bytes of a block.  A block shorter than the read
// size, with a message offset outside the message area, or with a complete
// message that does not end where the start message begins, is no block.
std::optional<zanPkaDataBlock> zanParsePkaDataBlock(const unsigned char* block,
                                                    std::size_t size);

// Reads the block of an archive file, reading only the file's trailing bytes.
// A file that cannot be examined or read, or whose block is bad, gives the
// empty block (every text empty).  With PKAX_VERBOSE set, a block that was
// read is dumped to standard output.
zanPkaDataBlock zanReadPkaDataBlock(const char* archivePath);

// The UUID text up to its first NUL.
std::string zanPkaDataBlockUuid(const zanPkaDataBlock& block);

#endif
