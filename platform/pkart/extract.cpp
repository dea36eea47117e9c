#include "pkart/extract.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>

#include "pkart/archive_reader.h"
#include "pkart/error.h"
#include "pkart/handlers.h"
#include "pkart/member_name.h"
#include "pkart/range_copy.h"
#include "win/posix_path.h"
#include "pkart/target_tree.h"

namespace {

bool isAscii(const char* text) {
  for (; *text; ++text) {
    if (static_cast<unsigned char>(*text) >= 0x80) return false;
  }
  return true;
}

// The name in UTF-8, which an ASCII name already is in every locale's
// encoding: only other names pay for a conversion.
const char* memberName(archive_entry* entry) {
  const char* raw = archive_entry_pathname(entry);
  if (raw && isAscii(raw)) return raw;
  const char* name = archive_entry_pathname_utf8(entry);
  return name ? name : raw;
}

void refuseUnlessPlain(archive_entry* entry, const char* name) {
  std::string shown = std::string("'") + (name ? name : "") + "'";
  if (archive_entry_hardlink(entry)) throw pkartError("refused member " + shown + ": hard link");
  switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
    case AE_IFDIR:
      return;
    case AE_IFLNK:
      throw pkartError("refused member " + shown + ": symbolic link");
    default:
      throw pkartError("refused member " + shown + ": device or special file");
  }
}

[[noreturn]] void throwWriteError(const std::string& shown) {
  if (errno == ENOSPC || errno == EDQUOT) {
    pkartThrowSystemError("cannot write '" + shown + "': the file system is full");
  }
  pkartThrowSystemError("cannot write '" + shown + "'");
}

void writeAll(int fd, const void* data, std::size_t size, std::int64_t offset,
              const std::string& shown) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::pwrite(fd, p, size, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      throwWriteError(shown);
    }
    p += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
}

// Copies a member stored whole from the archive file into `fd` without
// reading it.  False when the member is to be read instead: it is not stored
// whole, the file systems refuse the copy (then no other member tries), or
// the copy stops short (the archive may end early: the read says so).  A
// read writes every byte again, so a partial copy does no harm.
bool copyStored(pkartArchiveReader& reader, archive_entry* entry, int fd, const char* name) {
  pkartStoredRange range;
  if (!reader.storedRange(entry, &range)) return false;
  const pkartRangeCopy copy = pkartCopyRange(range.file, range.offset, fd, range.size);
  if (copy.copied == range.size) {
    reader.skipData();
    return true;
  }
  errno = copy.error;
  if (errno == ENOSPC || errno == EDQUOT) throwWriteError(name);
  if (errno != 0) reader.stopCopying();
  return false;
}

// The end of the data read into `fd`.
std::int64_t writeRead(pkartArchiveReader& reader, int fd, const char* name) {
  std::int64_t end = 0;
  reader.readData([&](std::int64_t offset, const void* data, std::size_t size) {
    writeAll(fd, data, size, offset, name);
    end = std::max<std::int64_t>(end, offset + static_cast<std::int64_t>(size));
  });
  return end;
}

// The file's size once written.
std::uint64_t extractFile(pkartArchiveReader& reader, pkartTargetTree& tree, archive_entry* entry,
                          const std::vector<std::string>& parts, const char* name) {
  pkartUniqueFd fd = tree.createFile(parts, pkartKeptFileMode(archive_entry_perm(entry)));
  std::int64_t end = copyStored(reader, entry, fd.get(), name) ? archive_entry_size(entry)
                                                               : writeRead(reader, fd.get(), name);
  // A sparse member may end in a hole.
  if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > end) {
    if (::ftruncate(fd.get(), static_cast<off_t>(archive_entry_size(entry))) != 0)
      pkartThrowSystemError(std::string("cannot size '") + name + "'");
    end = archive_entry_size(entry);
  }
  if (archive_entry_mtime_is_set(entry)) {
    timespec when{archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)};
    timespec times[2] = {when, when};
    if (::futimens(fd.get(), times) != 0) {
      pkartThrowSystemError(std::string("cannot set the time of '") + name + "'");
    }
  }
  return static_cast<std::uint64_t>(end);
}

// The bytes the member added to the tree.
std::uint64_t extractMember(pkartArchiveReader& reader, pkartTargetTree& tree,
                            archive_entry* entry) {
  const char* name = memberName(entry);
  refuseUnlessPlain(entry, name);
  std::vector<std::string> parts = pkartSplitMemberName(name);
  if (archive_entry_filetype(entry) == AE_IFDIR) {
    timespec when{archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)};
    tree.makeDirectory(parts, archive_entry_perm(entry),
                       archive_entry_mtime_is_set(entry) ? &when : nullptr);
    return 0;
  }
  return extractFile(reader, tree, entry, parts, name);
}

bool extractFrom(pkartByteSource& source, const std::string& shown, const char* target,
                 pkartExtraction* done) {
  try {
    pkartArchiveReader reader(source, shown);
    pkartTargetTree tree(winToPosixPath(target));
    std::uint64_t bytes = 0;
    while (archive_entry* entry = reader.nextEntry()) {
      try {
        bytes += extractMember(reader, tree, entry);
      } catch (const pkartError& e) {
        throw pkartError(shown + ": " + e.what());
      }
    }
    reader.checkTrailingBlock();
    tree.finish();
    if (done) {
      // A member written twice counts once: the file it replaced goes.
      done->fileBytes = bytes - tree.replacedBytes();
      done->targetWasEmpty = tree.startedEmpty();
    }
    return true;
  } catch (const std::exception& e) {
    pkartWriteError((std::string("Archive extraction failed: ") + e.what() + "\n").c_str());
  } catch (...) {
    pkartWriteError("Archive extraction failed.\n");
  }
  return false;
}

}  // namespace

bool pkartExtractPka(const char* archive, const char* target, pkartExtraction* done) {
  try {
    std::string path = winToPosixPath(archive);
    pkartUniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) pkartThrowSystemError("cannot open archive '" + path + "'");
    pkartFileSource source(std::move(fd));
    return extractFrom(source, path, target, done);
  } catch (const std::exception& e) {
    pkartWriteError((std::string("Archive extraction failed: ") + e.what() + "\n").c_str());
  } catch (...) {
  }
  return false;
}

bool pkartExtractPka(std::istream* stream, const char* target, pkartExtraction* done) {
  if (!stream) {
    pkartWriteError("Archive extraction failed: no stream\n");
    return false;
  }
  pkartStreamSource source(*stream);
  return extractFrom(source, "archive stream", target, done);
}
