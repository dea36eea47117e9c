// Readers of one entry of an extracted component.  A reader loads the whole
// entry into its content buffer; the transform reader passes it through a
// registered transform on the way.
#ifndef ZANQOB_ARCHIVE_CODE_FILE_READER_H
#define ZANQOB_ARCHIVE_CODE_FILE_READER_H

#include <cstdint>
#include <istream>

#include "archive/pka_byte_array.h"

// Handed to the load and read operations; a transform may leave a text in
// it, which the holder frees (with ktFree) when `allocated` is set.
struct PKAReadInfo {
  PKAReadInfo() = default;
  ~PKAReadInfo();
  PKAReadInfo(const PKAReadInfo&) = delete;
  PKAReadInfo& operator=(const PKAReadInfo&) = delete;

  bool owns = true;
  char* text = nullptr;
  bool allocated = false;
};

// Error values of the readers.
enum : std::int32_t {
  kPKANoStream = -1000,       // stream status: no stream, or its file is not open
  kPKAStreamNotGood = -1001,  // stream status: failed or at end of file
  kPKAShortRead = -1002,      // the entry gave fewer bytes than its length, or none could be measured
  kPKATransformFailed = -1003,
  kPKAEmptyInputRefused = -1004,
};

// Returned by the reads on failure.
inline constexpr std::uint32_t kPKAReadFailed = 0xFFFFFFFFu;

class PKAFileReader {
 public:
  // The stream is not owned; null for directories and links.
  explicit PKAFileReader(std::istream* stream) : stream_(stream) {}
  virtual ~PKAFileReader();
  PKAFileReader(const PKAFileReader&) = delete;
  PKAFileReader& operator=(const PKAFileReader&) = delete;

  // "" when there is no transform.
  virtual const char* transformName() const;
  virtual std::uint32_t read(void* buffer, std::uint32_t count, PKAReadInfo& info);
  virtual std::uint32_t read(void* buffer, std::uint32_t count) = 0;
  // The whole content.  The base form reads the stream from its start and
  // puts the stream back where it stood; an entry that yields fewer bytes
  // than its measured length gives an empty content and kPKAShortRead.
  virtual PKAByteArray* load(PKAReadInfo& info);
  virtual PKAByteArray* load();
  virtual bool hasMore() const { return more_; }
  virtual std::int32_t errorCode() const { return error_; }
  virtual bool ok() const { return error_ == 0; }
  virtual std::int32_t streamStatus() const;

 protected:
  bool streamUsable() const;

  std::istream* stream_;
  PKAByteArray content_;
  bool more_ = false;
  std::int32_t error_ = 0;
};

#endif
