#include "paths/copy_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/message_ids.h"
#include "win/crt.h"
#include "win/unique_fd.h"
#include "zanqob/messages.h"

namespace {

// A C runtime stream whose close can be checked; closed at the end of scope
// when it was not closed before.
class Stream {
 public:
  explicit Stream(FILE* file) : file_(file) {}
  ~Stream() {
    if (file_) std::fclose(file_);
  }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  FILE* get() const { return file_; }
  void reset(FILE* file) {
    if (file_) std::fclose(file_);
    file_ = file;
  }
  bool close() {
    FILE* file = file_;
    file_ = nullptr;
    return std::fclose(file) == 0;
  }

 private:
  FILE* file_;
};

// The catalogue prints byte counts with %d.
int printable(std::uint64_t n) { return n > INT_MAX ? INT_MAX : static_cast<int>(n); }

// Opens the target for writing without following a link at its name.
FILE* openTarget(const char* target) {
  winUniqueFd fd(winOpen(target, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0666));
  if (!fd.valid()) return nullptr;
  FILE* file = ::fdopen(fd.get(), "wb");
  // The stream owns the descriptor from here.
  if (file) fd.release();
  return file;
}

// Copies until the end of `in`; false when reading fails first.
bool copyBytes(FILE* in, FILE* out, const char* s, const char* t, std::uint64_t sourceSize) {
  char buffer[1024];
  std::uint64_t written = 0;
  while (!std::feof(in)) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, in);
    if (std::ferror(in)) {
      zanPrintErrorMsg(ZANQOB_FILE_COPY_FAILED, s, t, printable(sourceSize), printable(written));
      return false;
    }
    const std::size_t put = got ? std::fwrite(buffer, 1, got, out) : 0;
    written += put;
    if (put < got) zanPrintErrorMsg(ZANQOB_FILE_COPY_FAILED, s, t, printable(got), printable(put));
  }
  return true;
}

}  // namespace

bool zanCopyFileToDirectory(const std::string& source, const std::string& directory,
                            bool overwrite) {
  const auto slash = source.rfind('\\');
  const std::string target =
      directory + "\\" + (slash == std::string::npos ? source : source.substr(slash + 1));
  const char* s = source.c_str();
  const char* t = target.c_str();

  Stream in(winFopen(s, "rb"));
  if (!in.get()) {
    zanPrintErrorMsg(ZANQOB_FILE_OPEN_FAILED, s, std::strerror(errno));
    return false;
  }
  struct stat sourceStat {}, targetStat {};
  ::fstat(::fileno(in.get()), &sourceStat);
  const bool targetExists = winStat(t, &targetStat) == 0;
  // However the directory is written, the source is never its own target.
  const bool sameFile = targetExists && targetStat.st_dev == sourceStat.st_dev &&
                        targetStat.st_ino == sourceStat.st_ino;

  bool good = true;
  Stream out(nullptr);
  if (targetExists && (!overwrite || sameFile)) {
    zanPrintErrorMsg(ZANQOB_FILE_OVERWRITE_FAILED, t);
    good = false;
  } else {
    out.reset(openTarget(t));
    if (!out.get()) {
      zanPrintErrorMsg(ZANQOB_FILE_OPEN_FAILED, t, std::strerror(errno));
      good = false;
    } else {
      good = copyBytes(in.get(), out.get(), s, t, static_cast<std::uint64_t>(sourceStat.st_size));
    }
  }
  if (!in.close()) {
    zanPrintErrorMsg(ZANQOB_FILE_CLOSE_FAILED, s, std::strerror(errno));
    good = false;
  }
  if (out.get() && !out.close()) {
    zanPrintErrorMsg(ZANQOB_FILE_CLOSE_FAILED, t, std::strerror(errno));
    return false;
  }
  if (!good) return false;
  if (winStat(t, &targetStat) != 0) {
    zanPrintErrorMsg(ZANQOB_CANT_DETERMINE_FILE_SIZE, t, std::strerror(errno));
    return false;
  }
  if (winStat(s, &sourceStat) != 0) {
    zanPrintErrorMsg(ZANQOB_CANT_DETERMINE_FILE_SIZE, s, std::strerror(errno));
    return false;
  }
  if (sourceStat.st_size != targetStat.st_size) {
    zanPrintErrorMsg(ZANQOB_FILE_COPY_FAILED, s, t, printable(static_cast<std::uint64_t>(sourceStat.st_size)),
                     printable(static_cast<std::uint64_t>(targetStat.st_size)));
    return false;
  }
  return true;
}
