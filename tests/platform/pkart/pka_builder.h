// Test helper for archives: an in-memory archive writer (any member kind,
// hostile ones included).
#ifndef TESTS_PLATFORM_PKART_PKA_BUILDER_H
#define TESTS_PLATFORM_PKART_PKA_BUILDER_H

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace pkatest {

// The smallest valid trailing data block: 8192 bytes, size at both ends.
inline std::string minimalDataBlock() {
  std::string block(8192, '\0');
  const std::uint32_t n = 8192;
  for (int i = 0; i < 4; ++i) {
    // Stores the size with its lowest byte first: 8192 is 0x2000, so the bytes are 00 20 00 00, at
    // offsets 0 to 3 and again at 8188 to 8191.
    block[i] = static_cast<char>((n >> (8 * i)) & 0xff);
    block[block.size() - 4 + i] = static_cast<char>((n >> (8 * i)) & 0xff);
  }
  return block;
}

// Writes members through libarchive in the order of the calls, each of which returns the builder
// for chaining. Asking for body() or pka() closes the writer, so every member has to be added
// before that. The builder cannot be copied, because it owns the writer and the writer holds the
// address of `body_`.
class PkaBuilder {
 public:
  explicit PkaBuilder(bool gzip = false) : archive_(archive_write_new()) {
    archive_write_set_format_pax_restricted(archive_);
    if (gzip) archive_write_add_filter_gzip(archive_);
    // Keeps the end of the output from being padded to a full output block.
    archive_write_set_bytes_in_last_block(archive_, 1);
    if (archive_write_open(archive_, &body_, nullptr, &PkaBuilder::onWrite, nullptr) !=
        ARCHIVE_OK) {
      throw std::runtime_error("cannot open archive writer");
    }
  }
  // Freeing a writer that is still open closes it first, which can call onWrite; `body_` still
  // exists then, as members are destroyed after this body has run.
  ~PkaBuilder() { archive_write_free(archive_); }
  PkaBuilder(const PkaBuilder&) = delete;
  PkaBuilder& operator=(const PkaBuilder&) = delete;

  PkaBuilder& file(const std::string& name, const std::string& content, mode_t mode = 0644,
                   time_t mtime = 1500000000) {
    return add(name, AE_IFREG, mode, content, nullptr, nullptr, mtime);
  }
  // A file of `size` bytes whose only data are `regions` (offset, bytes);
  // the rest are holes.
  PkaBuilder& sparseFile(const std::string& name, std::int64_t size,
                         const std::vector<std::pair<std::int64_t, std::string>>& regions) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, name.c_str());
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_entry_set_mtime(e, 1500000000, 0);
    archive_entry_set_size(e, size);
    // The map of regions goes into the member's header, so it must be complete before the header
    // is written.
    for (const auto& region : regions) {
      archive_entry_sparse_add_entry(e, region.first, static_cast<la_int64_t>(region.second.size()));
    }
    if (archive_write_header(archive_, e) != ARCHIVE_OK) {
      archive_entry_free(e);
      throw std::runtime_error(std::string("cannot add member: ") + archive_error_string(archive_));
    }
    // The writer takes the whole contents and stores the regions' bytes.
    std::string whole(static_cast<std::size_t>(size), '\0');
    // Regions must lie within `size`: replace throws for an offset past the end and would lengthen
    // the string for a region that runs over it.
    for (const auto& region : regions) whole.replace(static_cast<std::size_t>(region.first), region.second.size(), region.second);
    // One call may take fewer bytes than offered, so the loop goes on from where the last one
    // stopped; a result of 0 or less would never finish it.
    for (std::size_t done = 0; done < whole.size();) {
      const la_ssize_t n = archive_write_data(archive_, whole.data() + done, whole.size() - done);
      if (n <= 0) throw std::runtime_error("cannot write a sparse member");
      done += static_cast<std::size_t>(n);
    }
    archive_entry_free(e);
    return *this;
  }
  PkaBuilder& dir(const std::string& name, mode_t mode = 0755, time_t mtime = 1500000000) {
    return add(name, AE_IFDIR, mode, "", nullptr, nullptr, mtime);
  }
  PkaBuilder& symlink(const std::string& name, const std::string& to) {
    return add(name, AE_IFLNK, 0777, "", to.c_str(), nullptr, 0);
  }
  // Stored as a regular file with a link target and no contents of its own.
  PkaBuilder& hardlink(const std::string& name, const std::string& to) {
    return add(name, AE_IFREG, 0644, "", nullptr, to.c_str(), 0);
  }
  PkaBuilder& device(const std::string& name) { return add(name, AE_IFCHR, 0666, "", nullptr, nullptr, 0); }
  PkaBuilder& fifo(const std::string& name) { return add(name, AE_IFIFO, 0666, "", nullptr, nullptr, 0); }

  // The tar body alone.
  std::string body() {
    // Closing flushes the compressor and writes the end of the archive, so the bytes are complete
    // only after it. A second call finds the writer closed and returns the same bytes.
    close();
    return body_;
  }
  // The tar body followed by `block` (by default the smallest valid one).
  std::string pka(const std::string& block = minimalDataBlock()) { return body() + block; }

 private:
  // Receives `body_` as `out`. Returning the full size tells libarchive that nothing is left to
  // write again.
  static la_ssize_t onWrite(struct archive*, void* out, const void* data, size_t size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
    return static_cast<la_ssize_t>(size);
  }
  void close() {
    if (!closed_) archive_write_close(archive_);
    closed_ = true;
  }
  PkaBuilder& add(const std::string& name, unsigned type, mode_t mode, const std::string& content,
                  const char* symlinkTo, const char* hardlinkTo, time_t mtime) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, name.c_str());
    archive_entry_set_filetype(e, type);
    archive_entry_set_perm(e, mode);
    archive_entry_set_mtime(e, mtime, 0);
    if (symlinkTo) archive_entry_set_symlink(e, symlinkTo);
    if (hardlinkTo) archive_entry_set_hardlink(e, hardlinkTo);
    if (type == AE_IFCHR) archive_entry_set_rdev(e, makedev(1, 3));
    // The header's size must match the data that follows, so only a regular file that is not a
    // hard link states one; the other kinds state 0.
    archive_entry_set_size(e, type == AE_IFREG && !hardlinkTo ? static_cast<la_int64_t>(content.size()) : 0);
    if (archive_write_header(archive_, e) != ARCHIVE_OK) {
      // The entry belongs to this function, so it is freed on the failing path too, before the
      // throw.
      archive_entry_free(e);
      throw std::runtime_error(std::string("cannot add member: ") + archive_error_string(archive_));
    }
    // Directories, links and special files pass empty content and end with their header.
    if (!content.empty()) archive_write_data(archive_, content.data(), content.size());
    archive_entry_free(e);
    return *this;
  }

  struct archive* archive_;
  // Grows as libarchive hands over output, and may lack the last bytes until close() has run.
  std::string body_;
  bool closed_ = false;
};

}  // namespace pkatest

#endif
