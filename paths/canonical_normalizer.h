// The canonical normaliser, which replaces a path's text by the canonical
// absolute path (fsCanonicalizePath) and keeps the text as it is when there
// is none; and the canonical path string, whose normaliser it is.
#ifndef ZANQOB_PATHS_CANONICAL_NORMALIZER_H
#define ZANQOB_PATHS_CANONICAL_NORMALIZER_H

#include <string>

#include "paths/path_string.h"

class fsCanonicalPathNormalizer : public fsStringNormalizer<fsPathString> {
 public:
  // Work buffer of canonicalisation, on the stack.
  static constexpr std::size_t bufferSize = 2562;

  void assign(fsPathString& target, const char* text, std::size_t length) override;
  void normalize(fsPathString& target) override;
};

class fsCanonicalPathString : public fsPathString {
 public:
  fsCanonicalPathString(const std::string& text);  // NOLINT: made from texts freely
  fsCanonicalPathString(const char* text);         // NOLINT

  // The canonical normaliser of this object, made on first use.
  NormalizerPtr canonicalNormalizer();

 private:
  NormalizerPtr canonical_;
};

#endif
