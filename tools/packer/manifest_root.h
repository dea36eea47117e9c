// Reads the start tag of a manifest's root element: enough to find and
// replace its `uuid` attribute without parsing (or rewriting) the rest of
// the document.  The prolog may hold an XML declaration, processing
// instructions, comments and white space; a document type declaration is
// refused, so no entity is ever expanded.
#ifndef PACKER_MANIFEST_ROOT_H
#define PACKER_MANIFEST_ROOT_H

#include <cstddef>
#include <string>
#include <vector>

namespace zanpack {

struct RootAttribute {
  std::string name;
  std::string value;         // as written, between the quotes
  std::size_t valueBegin;    // offsets of the value in the document
  std::size_t valueEnd;
};

struct ManifestRoot {
  std::string element;       // the root element's name
  std::size_t nameEnd;       // offset just after that name
  std::vector<RootAttribute> attributes;

  const RootAttribute* find(const std::string& name) const;
};

// Throws zanpack::Error with the reason when the document's root start tag
// cannot be read.
ManifestRoot readManifestRoot(const std::string& document);

// The root's `uuid` attribute, checked to be `manifest`'s and of the
// component form; throws zanpack::Error otherwise.  `where` names the file.
std::string manifestUuid(const std::string& document, const std::string& where);

}  // namespace zanpack

#endif
