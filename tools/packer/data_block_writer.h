// The data block that closes every component archive: 8192 bytes that name
// the archive's format version, the runtime version it was made for, its
// UUID and two optional messages.
//
//   offset  width  content
//        0      4  block size (little-endian)
//        4     32  version text
//       36      4  runtime major version text
//       40      4  runtime minor version text
//       44    128  UUID text
//      224      4  offset of the start message (0 = none)
//      228      4  offset of the complete message (0 = none)
//      232   7956  messages: complete first, then start; each runs to the
//                  next one's offset (or to 8188), NUL-padded
//     8188      4  block size again
#ifndef PACKER_DATA_BLOCK_WRITER_H
#define PACKER_DATA_BLOCK_WRITER_H

#include <string>

namespace zanpack {

constexpr const char* kArchiveVersion = "1.0";
constexpr const char* kRuntimeMajor = "7";
constexpr const char* kRuntimeMinor = "13";

struct DataBlockFields {
  std::string uuid;
  std::string startMessage;     // empty: none
  std::string completeMessage;  // empty: none
};

// Throws zanpack::Error when a text does not fit its field.
std::string makeDataBlock(const DataBlockFields& fields);

}  // namespace zanpack

#endif
