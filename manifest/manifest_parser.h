// Parsing of a component manifest into binding objects.
//
// The manifest comes from outside (an archive member), so the parser reads
// only the text it is given: no external DTD, no external entity, no file or
// network access, and a bound on entity expansion.  A manifest that asks for
// any of that is refused rather than read with the request ignored.
#ifndef ZANQOB_MANIFEST_MANIFEST_PARSER_H
#define ZANQOB_MANIFEST_MANIFEST_PARSER_H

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

// Parses the text up to its first NUL.  Throws ManifestParseError,
// xmlbind::MalformedDocumentError, or the parser's own exceptions.
Manifest parseManifestBuffer(const char* text);

// The same for a manifest file.
Manifest parseManifestFile(const char* path);

}  // namespace zan

#endif
