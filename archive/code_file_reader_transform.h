// Transforms applied to files by extension on their way to the engine, and
// the reader that applies one.  No transform is registered by the library
// itself; a transform only needs the operations below.
#ifndef ZANQOB_ARCHIVE_CODE_FILE_READER_TRANSFORM_H
#define ZANQOB_ARCHIVE_CODE_FILE_READER_TRANSFORM_H

#include <memory>
#include <string>
#include <vector>

#include "archive/code_file_reader.h"

class PKATransform {
 public:
  virtual ~PKATransform();
  // Fills output from input; false on failure.
  virtual bool apply(const PKAByteArray& input, PKAByteArray& output, PKAReadInfo& info) = 0;
  virtual bool acceptsEmptyInput() const = 0;
  virtual bool acceptsEmptyOutput() const = 0;
  virtual const char* name() const = 0;
};

// Extensions (each a '.' and a lower-case extension) mapped to transforms;
// the first node whose list holds a path's extension wins.
class PKATransformChain {
 public:
  PKATransformChain() = default;
  PKATransformChain(const PKATransformChain&) = delete;
  PKATransformChain& operator=(const PKATransformChain&) = delete;

  // The list is borrowed and must outlive the chain; the transform is owned.
  void append(const std::vector<std::string>* extensions, std::unique_ptr<PKATransform> transform);
  // The extension is the text from the path's last '.' on, lower-cased; a
  // path without '.' has none.
  PKATransform* lookup(const char* path) const;

 private:
  struct Node {
    const std::vector<std::string>* extensions;
    std::unique_ptr<PKATransform> transform;
  };
  std::vector<Node> nodes_;
};

class PKAFileReaderWithTransform : public PKAFileReader {
 public:
  // Neither the stream nor the transform is owned.
  PKAFileReaderWithTransform(std::istream* stream, PKATransform* transform);
  const char* transformName() const override;
  std::uint32_t read(void* buffer, std::uint32_t count, PKAReadInfo& info) override;
  std::uint32_t read(void* buffer, std::uint32_t count) override;
  using PKAFileReader::load;
  // The transformed content; empty while the transform has not succeeded
  // (each call tries again from the start).
  PKAByteArray* load(PKAReadInfo& info) override;

 private:
  bool transformed(PKAReadInfo& info);
  std::uint32_t deliver(void* buffer, std::uint32_t count);

  PKATransform* transform_;
  std::uint64_t position_ = 0;
  bool done_ = false;
  PKAByteArray output_;
};

#endif
