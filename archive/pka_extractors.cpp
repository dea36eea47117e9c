#include <sys/stat.h>

#include <cstdint>
#include <utility>

#include "core/message_ids.h"
#include "paths/path_functions.h"
#include "paths/path_string.h"
#include "pkart/extract.h"
#include "win/crt.h"
#include "zanqob/extractor.h"
#include "zanqob/messages.h"

namespace {

// The bytes below the target: counted as they were written when the target
// held nothing before, so the tree is not walked again.
std::uint64_t bytesBelow(const pkartExtraction& done, const fsPathString& target) {
  return done.targetWasEmpty ? done.fileBytes : zanDirectorySize(target);
}

struct AlwaysFailExtractor {
  std::uint64_t operator()(const char*) const { throw zanExtractorError(); }
};

class PkaFileExtractor {
 public:
  explicit PkaFileExtractor(fsPathString archive) : archive_(std::move(archive)) {}

  std::uint64_t operator()(const char* target) const {
    if (!target) throw zanPkaFileExtractorError();
    fsPathString targetPath(target);
    struct stat st;
    if (winStat(archive_.c_str(), &st) != 0) {
      zanPrintErrorMsg(ZANQOB_CANNOT_FIND_PKA_ARCHIVE, archive_.c_str());
      throw zanPkaFileExtractorError();
    }
    pkartExtraction done;
    if (!pkartExtractPka(archive_.c_str(), targetPath.c_str(), &done))
      throw zanPkaFileExtractorError();
    return bytesBelow(done, targetPath);
  }

 private:
  fsPathString archive_;
};

// Holds the stream's position at the time the extractor was made: the
// archive's first byte.  Seeking back there before every call lets one
// extractor extract again; a stream that cannot tell its position is read
// from wherever it stands.
class PkaStreamExtractor {
 public:
  PkaStreamExtractor(std::shared_ptr<std::istream> stream, std::uint64_t offset)
      : stream_(std::move(stream)), offset_(offset), start_(startOf(stream_.get())) {}

  std::uint64_t operator()(const char* target) const {
    if (!target || !stream_) throw zanPkaStreamExtractorError();
    if (start_ != std::streampos(-1)) {
      stream_->clear();
      stream_->seekg(start_);
      if (stream_->fail()) throw zanPkaStreamExtractorError();
    }
    fsPathString targetPath(target);
    pkartExtraction done;
    if (!pkartExtractPka(stream_.get(), targetPath.c_str(), &done))
      throw zanPkaStreamExtractorError();
    return bytesBelow(done, targetPath);
  }

 private:
  static std::streampos startOf(std::istream* stream) {
    if (!stream || !stream->good()) return std::streampos(-1);
    return stream->tellg();
  }

  std::shared_ptr<std::istream> stream_;
  [[maybe_unused]] std::uint64_t offset_;  // carried, not used: the stream says where the archive is
  std::streampos start_;
};

}  // namespace

zanExtractor zanMakeAlwaysFailExtractor() { return AlwaysFailExtractor(); }

zanExtractor zanMakePkaFileExtractor(const char* archivePath) {
  return PkaFileExtractor(fsPathString(archivePath ? archivePath : ""));
}

zanExtractor zanMakePkaStreamExtractor(std::shared_ptr<std::istream> stream, std::uint64_t offset) {
  return PkaStreamExtractor(std::move(stream), offset);
}
