#include "packer/component_packer.h"

#include <archive.h>
#include <archive_entry.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include "packer/data_block_writer.h"
#include "packer/manifest_root.h"
#include "packer/packer_error.h"
#include "win/unique_fd.h"

namespace zanpack {

namespace {

constexpr const char* kManifest = ".meta/manifest.xml";
constexpr std::size_t kChunk = 256 * 1024;

void writeAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      throwSystemError("cannot write the archive");
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
}

std::string readWholeFile(const std::string& path) {
  const winUniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) throwSystemError("cannot read '" + path + "'");
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      throwSystemError("cannot read '" + path + "'");
    }
    if (n == 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

std::vector<std::string> sortedEntries(const std::string& dir) {
  std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), &::closedir);
  if (!d) throwSystemError("cannot list '" + dir + "'");
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d.get())) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Writes tar members through libarchive straight to the output descriptor,
// counting the bytes.
class ArchiveWriter {
 public:
  ArchiveWriter(int out, bool gzip) : out_(out), archive_(archive_write_new()) {
    if (!archive_) throw Error("out of memory");
    if (archive_write_set_format_pax_restricted(archive_) != ARCHIVE_OK ||
        (gzip && archive_write_add_filter_gzip(archive_) != ARCHIVE_OK) ||
        archive_write_set_bytes_in_last_block(archive_, 1) != ARCHIVE_OK ||
        archive_write_open(archive_, this, nullptr, &ArchiveWriter::onWrite, nullptr) !=
            ARCHIVE_OK) {
      fail("cannot start the archive");
    }
  }
  ~ArchiveWriter() { archive_write_free(archive_); }
  ArchiveWriter(const ArchiveWriter&) = delete;
  ArchiveWriter& operator=(const ArchiveWriter&) = delete;

  void directory(const std::string& member, const struct stat& st) {
    header(member, AE_IFDIR, st, 0);
  }
  // A folder that the component lacks, dated like `like`.
  void emptyDirectory(const std::string& member, const struct stat& like) {
    struct stat st {};
    st.st_mode = S_IFDIR | 0755;
    st.st_mtime = like.st_mtime;
    header(member, AE_IFDIR, st, 0);
  }
  void file(const std::string& member, const std::string& path) {
    const winUniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) throwSystemError("cannot read '" + path + "'");
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) throwSystemError("cannot examine '" + path + "'");
    if (!S_ISREG(st.st_mode)) throw Error("'" + path + "' is not a regular file");
    header(member, AE_IFREG, st, st.st_size);
    std::vector<char> buffer(kChunk);
    off_t left = st.st_size;
    while (left > 0) {
      ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throwSystemError("cannot read '" + path + "'");
      if (n == 0) throw Error("'" + path + "' shrank while it was packed");
      std::size_t use = static_cast<std::size_t>(std::min<off_t>(n, left));
      if (archive_write_data(archive_, buffer.data(), use) != static_cast<la_ssize_t>(use)) {
        fail("cannot add '" + path + "'");
      }
      left -= static_cast<off_t>(use);
    }
  }
  std::uint64_t finish() {
    if (archive_write_close(archive_) != ARCHIVE_OK) fail("cannot finish the archive");
    return written_;
  }

 private:
  static la_ssize_t onWrite(struct archive*, void* self, const void* data, size_t size) {
    auto* writer = static_cast<ArchiveWriter*>(self);
    try {
      writeAll(writer->out_, data, size);
    } catch (const Error& e) {
      writer->writeError_ = e.what();
      return -1;
    }
    writer->written_ += size;
    return static_cast<la_ssize_t>(size);
  }
  [[noreturn]] void fail(const std::string& what) {
    if (!writeError_.empty()) throw Error(writeError_);
    const char* detail = archive_error_string(archive_);
    throw Error(what + (detail ? std::string(": ") + detail : std::string()));
  }
  void header(const std::string& member, unsigned type, const struct stat& st, off_t size) {
    std::unique_ptr<archive_entry, void (*)(archive_entry*)> e(archive_entry_new(),
                                                               &archive_entry_free);
    archive_entry_set_pathname_utf8(e.get(), member.c_str());
    archive_entry_set_filetype(e.get(), type);
    archive_entry_set_perm(e.get(), st.st_mode & 01777);
    archive_entry_set_mtime(e.get(), st.st_mtime, 0);
    archive_entry_set_size(e.get(), size);
    if (archive_write_header(archive_, e.get()) != ARCHIVE_OK) fail("cannot add '" + member + "'");
  }

  int out_;
  struct archive* archive_;
  std::uint64_t written_ = 0;
  std::string writeError_;
};

// Adds `path` (a file or a directory tree) as `member`.
void addTree(ArchiveWriter& writer, const std::string& path, const std::string& member) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) throwSystemError("cannot examine '" + path + "'");
  if (S_ISREG(st.st_mode)) {
    writer.file(member, path);
  } else if (S_ISDIR(st.st_mode)) {
    writer.directory(member, st);
    for (const std::string& name : sortedEntries(path)) {
      addTree(writer, path + "/" + name, member + "/" + name);
    }
  } else if (S_ISLNK(st.st_mode)) {
    throw Error("'" + path + "' is a symbolic link; archives hold only files and folders");
  } else {
    throw Error("'" + path + "' is a special file; archives hold only files and folders");
  }
}

bool isDirectory(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string folderUuid(const std::string& folder) {
  std::string manifest = folder + "/" + kManifest;
  struct stat st;
  if (!isDirectory(folder)) throw Error("'" + folder + "' is not a folder");
  if (::lstat(manifest.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    throw Error("'" + folder + "' has no manifest: a component folder needs " + kManifest);
  }
  return manifestUuid(readWholeFile(manifest), manifest);
}

PackResult packComponent(const std::string& folder, const PackOptions& options, int out) {
  PackResult result;
  result.uuid = folderUuid(folder);
  std::string block =
      makeDataBlock({result.uuid, options.startMessage, options.completeMessage});
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0) throwSystemError("cannot examine '" + folder + "'");
  ArchiveWriter writer(out, options.gzip);
  addTree(writer, folder + "/.meta", ".meta");
  if (isDirectory(folder + "/.zelcor")) {
    addTree(writer, folder + "/.zelcor", ".zelcor");
  } else {
    writer.emptyDirectory(".zelcor", st);
  }
  writer.directory(result.uuid, st);
  for (const std::string& name : sortedEntries(folder)) {
    if (name == ".meta" || name == ".zelcor") continue;
    addTree(writer, folder + "/" + name, result.uuid + "/" + name);
  }
  result.bytes = writer.finish();
  writeAll(out, block.data(), block.size());
  result.bytes += block.size();
  return result;
}

PackResult packToFile(const std::string& folder, const PackOptions& options,
                      const std::string& archive) {
  std::string temporary = archive + ".partial";
  const winUniqueFd fd(
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!fd.valid()) throwSystemError("cannot create '" + temporary + "'");
  try {
    PackResult result = packComponent(folder, options, fd.get());
    if (::fsync(fd.get()) != 0) throwSystemError("cannot write '" + temporary + "'");
    if (::rename(temporary.c_str(), archive.c_str()) != 0) {
      throwSystemError("cannot create '" + archive + "'");
    }
    return result;
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
}

PackResult packAppended(const std::string& folder, const PackOptions& options,
                        const std::string& host) {
  const winUniqueFd fd(::open(host.c_str(), O_WRONLY | O_CLOEXEC));
  if (!fd.valid()) throwSystemError("cannot open '" + host + "' to append to it");
  struct stat st;
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    throw Error("'" + host + "' is not a regular file");
  }
  if (::lseek(fd.get(), 0, SEEK_END) < 0) throwSystemError("cannot seek in '" + host + "'");
  try {
    PackResult result = packComponent(folder, options, fd.get());
    // Hosts name an appended archive's size in a signed 32-bit number.
    if (result.bytes > 0x7fffffffu) throw Error("the archive is too large to append (2 GiB at most)");
    return result;
  } catch (...) {
    if (::ftruncate(fd.get(), st.st_size) != 0) {
      // The error that stopped packing is the one worth reporting.
    }
    throw;
  }
}

}  // namespace zanpack
