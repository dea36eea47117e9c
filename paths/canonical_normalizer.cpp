#include "paths/canonical_normalizer.h"

#include <cstring>

#include "fsvc/canonical_path.h"

void fsCanonicalPathNormalizer::assign(fsPathString& target, const char* text,
                                       std::size_t length) {
  char buffer[bufferSize];
  const char* canonical = fsCanonicalizePath(buffer, sizeof buffer, text, length);
  if (canonical) {
    target.assign(canonical, std::strlen(canonical));
  } else {
    target.assign(text, length);
  }
}

void fsCanonicalPathNormalizer::normalize(fsPathString& target) {
  char buffer[bufferSize];
  const char* canonical = fsCanonicalizePath(buffer, sizeof buffer, target.c_str(), target.size());
  if (!canonical || canonical == target.c_str()) return;
  target.assign(canonical, std::strlen(canonical));
}

fsCanonicalPathString::fsCanonicalPathString(const std::string& text) {
  NormalizerPtr canonical = canonicalNormalizer();
  setNormalizer(canonical ? canonical : defaultNormalizer());
  assign(text.data(), text.size());
}

fsCanonicalPathString::fsCanonicalPathString(const char* text)
    : fsCanonicalPathString(std::string(text)) {}

fsCanonicalPathString::NormalizerPtr fsCanonicalPathString::canonicalNormalizer() {
  if (!canonical_) canonical_ = std::make_shared<fsCanonicalPathNormalizer>();
  return canonical_;
}
