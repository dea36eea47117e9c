// Readers of the composite elements of a component manifest.  The format is
// strict: every element stands in its place, in its order and in its count;
// only attributes are lenient (absent = empty, unknown = ignored).
#ifndef ZANQOB_MANIFEST_DOCUMENT_READERS_H
#define ZANQOB_MANIFEST_DOCUMENT_READERS_H

#include <xercesc/dom/DOMNode.hpp>

#include "manifest/manifest_document.h"

namespace zan {

using xercesc::DOMNode;

// Reads the document element into a fresh Manifest.  Throws
// xmlbind::MalformedDocumentError when the document deviates from the format.
const DOMNode* readManifest(Manifest& manifest, const DOMNode* node);

const DOMNode* readManifestEntries(std::vector<ManifestEntry>& entries, const DOMNode* node);
// The first of configuration, file, directory and function that reads.
const DOMNode* readManifestEntry(ManifestEntry& entry, const DOMNode* node);
const DOMNode* readConfiguration(ManifestConfiguration& configuration, const DOMNode* node);
const DOMNode* readConfigurationContent(ManifestConfiguration& configuration,
                                        const DOMNode* node);
const DOMNode* readFunction(ManifestFunction& function, const DOMNode* node);

}  // namespace zan

#endif
