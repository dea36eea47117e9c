#include "packer/data_block_writer.h"

#include <cstdint>
#include <cstring>

#include "packer/packer_error.h"

namespace zanpack {

namespace {

constexpr std::int32_t kBlockSize = 8192;
constexpr std::size_t kMessageAreaBegin = 232;
constexpr std::size_t kMessageAreaEnd = 8188;

void putInt(std::string& block, std::size_t at, std::int32_t value) {
  std::uint32_t v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) block[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

// Texts keep at least one NUL after them inside their field.
void putText(std::string& block, std::size_t at, std::size_t width, const std::string& text,
             const char* what) {
  if (text.size() >= width || text.find('\0') != std::string::npos) {
    throw Error(std::string("the ") + what + " does not fit the archive's data block");
  }
  std::memcpy(&block[at], text.data(), text.size());
}

}  // namespace

std::string makeDataBlock(const DataBlockFields& fields) {
  std::string block(kBlockSize, '\0');
  putInt(block, 0, kBlockSize);
  putText(block, 4, 32, kArchiveVersion, "version");
  putText(block, 36, 4, kRuntimeMajor, "major version");
  putText(block, 40, 4, kRuntimeMinor, "minor version");
  putText(block, 44, 128, fields.uuid, "UUID");
  std::size_t at = kMessageAreaBegin;
  const std::size_t area = kMessageAreaEnd - kMessageAreaBegin;
  std::size_t needed = (fields.completeMessage.empty() ? 0 : fields.completeMessage.size() + 1) +
                       (fields.startMessage.empty() ? 0 : fields.startMessage.size() + 1);
  if (needed > area) throw Error("the start and complete messages do not fit the data block");
  if (!fields.completeMessage.empty()) {
    putInt(block, 228, static_cast<std::int32_t>(at));
    putText(block, at, fields.completeMessage.size() + 1, fields.completeMessage,
            "complete message");
    at += fields.completeMessage.size() + 1;
  }
  if (!fields.startMessage.empty()) {
    putInt(block, 224, static_cast<std::int32_t>(at));
    putText(block, at, fields.startMessage.size() + 1, fields.startMessage, "start message");
  }
  putInt(block, kBlockSize - 4, kBlockSize);
  return block;
}

}  // namespace zanpack
