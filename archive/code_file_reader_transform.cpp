#include "archive/code_file_reader_transform.h"

#include <algorithm>
#include <cctype>
#include <cstring>

PKATransform::~PKATransform() = default;

void PKATransformChain::append(const std::vector<std::string>* extensions,
                               std::unique_ptr<PKATransform> transform) {
  nodes_.push_back(Node{extensions, std::move(transform)});
}

PKATransform* PKATransformChain::lookup(const char* path) const {
  if (!path) return nullptr;
  const char* dot = std::strrchr(path, '.');
  if (!dot) return nullptr;
  std::string extension(dot);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Node& node : nodes_) {
    if (!node.extensions) continue;
    const auto& list = *node.extensions;
    if (std::find(list.begin(), list.end(), extension) != list.end()) return node.transform.get();
  }
  return nullptr;
}

PKAFileReaderWithTransform::PKAFileReaderWithTransform(std::istream* stream,
                                                       PKATransform* transform)
    : PKAFileReader(stream), transform_(transform) {}

const char* PKAFileReaderWithTransform::transformName() const {
  return transform_ ? transform_->name() : "";
}

bool PKAFileReaderWithTransform::transformed(PKAReadInfo& info) {
  if (done_) return true;
  if (!transform_) return false;
  output_.clear();
  const PKAByteArray& raw = *PKAFileReader::load(info);
  if (error_ != 0) return false;  // the entry could not be read whole
  if (raw.size() == 0) {
    more_ = false;
    error_ = transform_->acceptsEmptyInput() ? 0 : kPKAEmptyInputRefused;
  } else {
    error_ = kPKATransformFailed;
    if (transform_->apply(raw, output_, info)) {
      if (output_.size() != 0) {
        more_ = true;
        error_ = 0;
      } else {
        more_ = false;
        if (transform_->acceptsEmptyOutput()) error_ = 0;
      }
    }
  }
  if (error_ != 0) {
    output_.clear();
    return false;
  }
  done_ = true;
  position_ = 0;
  return true;
}

PKAByteArray* PKAFileReaderWithTransform::load(PKAReadInfo& info) {
  error_ = 0;
  transformed(info);
  return &output_;
}

std::uint32_t PKAFileReaderWithTransform::deliver(void* buffer, std::uint32_t count) {
  const std::uint64_t left = output_.size() - std::min(position_, output_.size());
  std::uint64_t n = std::min<std::uint64_t>(count, left);
  if (!more_) n = 0;
  if (n != 0) {
    std::memcpy(buffer, output_.data() + position_, static_cast<std::size_t>(n));
    position_ += n;
  }
  more_ = position_ < output_.size();
  return static_cast<std::uint32_t>(n);
}

std::uint32_t PKAFileReaderWithTransform::read(void* buffer, std::uint32_t count,
                                               PKAReadInfo& info) {
  error_ = 0;
  if (!transformed(info)) return kPKAReadFailed;
  return deliver(buffer, count);
}

std::uint32_t PKAFileReaderWithTransform::read(void* buffer, std::uint32_t count) {
  PKAReadInfo info;
  return read(buffer, count, info);
}
