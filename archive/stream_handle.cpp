#include "archive/stream_handle.h"

#include <sys/stat.h>

#include <boost/iostreams/device/array.hpp>
#include <boost/iostreams/stream_buffer.hpp>
#include <cstdint>
#include <fstream>
#include <string>

#include "archive/auto_stream.h"
#include "core/boundary.h"
#include "fsvc/module_path.h"
#include "win/posix_path.h"

namespace {

using ArrayBuffer = boost::iostreams::stream_buffer<boost::iostreams::array_source>;

zanStreamHandle newHandle(std::shared_ptr<std::istream> stream) {
  return new zanStreamHandle_{std::move(stream)};
}

constexpr std::size_t kMaxPathLen = 1281;

std::string moduleFile(const char* modulePath) {
  char buffer[kMaxPathLen];
  if (!modulePath) {
    if (!fsGetCurrentModulePath(nullptr, buffer, sizeof buffer)) return std::string();
    modulePath = buffer;
  }
  return winToPosixPath(modulePath);
}

bool isRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The stream stands at the archive's first byte.  Sizes are compared in 64
// bits, so a module of 4 GiB or more, or a size beyond the file, never
// positions the stream outside the file.
zanStreamHandle embeddedStream(const char* modulePath, std::int32_t archiveSize) {
  if (archiveSize <= 0) return nullptr;
  std::string path = moduleFile(modulePath);
  if (path.empty() || !isRegularFile(path)) return nullptr;
  auto stream = std::make_shared<std::ifstream>(path, std::ios::in | std::ios::binary);
  if (!stream->good()) return nullptr;
  stream->seekg(0, std::ios::end);
  std::streamoff length = stream->tellg();
  stream->clear();
  if (length < 0 || static_cast<std::int64_t>(archiveSize) > static_cast<std::int64_t>(length)) {
    return nullptr;
  }
  stream->seekg(length - archiveSize, std::ios::beg);
  stream->clear();
  return newHandle(std::move(stream));
}

}  // namespace

std::shared_ptr<std::istream> zanStreamOfHandle(zanStreamHandle handle) {
  return handle ? handle->stream : nullptr;
}

zanStreamHandle zanGetEmbeddedPkaStream(const char* modulePath, int32_t archiveSize) noexcept {
  return zan::guarded<zanStreamHandle>(nullptr,
                                       [&] { return embeddedStream(modulePath, archiveSize); });
}

zanStreamHandle zanGetStreamFromArraySrc(const void* data, int32_t length) noexcept {
  if (!data || length < 1) return nullptr;
  return zan::guarded<zanStreamHandle>(nullptr, [&] {
    const char* bytes = static_cast<const char*>(data);
    auto buffer = std::make_unique<ArrayBuffer>(bytes, static_cast<std::size_t>(length));
    return newHandle(std::make_shared<zanAutoStream>(std::move(buffer)));
  });
}

void zanDestroyStream(zanStreamHandle handle) noexcept {
  zan::guardedVoid([&] { delete handle; });
}
