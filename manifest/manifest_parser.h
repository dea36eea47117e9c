// Parsing of a component manifest into binding objects.
//
// The manifest comes from outside (an archive member), so the parser reads
// only the text it is given: no external DTD, no external entity, no file or
// network access, and a bound on entity expansion.  A manifest that asks for
// any of that is refused rather than read with the request ignored.
#ifndef ZANQOB_MANIFEST_MANIFEST_PARSER_H
#define ZANQOB_MANIFEST_MANIFEST_PARSER_H

#include <cstddef>
#include <stdexcept>

#include "manifest/manifest_document.h"

namespace zan {

// The parser rejected the text, or the text asks for outside resources.
class ManifestParseError : public std::runtime_error {
 public:
  ManifestParseError() : std::runtime_error("the manifest cannot be parsed") {}
};

// Entity references a manifest may expand in all; beyond it the parse fails.
inline constexpr unsigned kManifestEntityExpansionLimit = 100;

// Bounds far beyond any real manifest.  The document parser's cost grows
// with the square of the nesting depth, so both are checked before it runs:
// a larger or deeper manifest is refused as malformed in milliseconds.
inline constexpr std::size_t kManifestSizeLimit = 16u << 20;
inline constexpr unsigned kManifestDepthLimit = 1000;

// Whether the text up to its first NUL is within both bounds.
bool manifestTextWithinBounds(const char* text);

// Parses the text up to its first NUL.  Throws ManifestParseError,
// xmlbind::MalformedDocumentError (also for a manifest past the bounds), or
// the parser's own exceptions.
Manifest parseManifestBuffer(const char* text);

// The same for a manifest file.
Manifest parseManifestFile(const char* path);

}  // namespace zan

#endif
