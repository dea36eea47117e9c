// Lookups by id over a read manifest.  Each compares only root children of
// its own kind, byte for byte, and the first match in document order wins.
#ifndef ZANQOB_MANIFEST_MANIFEST_LOOKUPS_H
#define ZANQOB_MANIFEST_MANIFEST_LOOKUPS_H

#include <string>
#include <vector>

#include "manifest/element_not_found_error.h"
#include "manifest/manifest_document.h"

namespace zan {

// The results point into `manifest`.

// Throws ElementNotFoundError when no configuration has the id.
const ManifestConfiguration& findConfiguration(const Manifest& manifest, const std::string& id);

// Only directory elements resolve, never files.  Throws ElementNotFoundError.
const ManifestDirectory& findDirectory(const Manifest& manifest, const ManifestRef& ref);

// Only root-level function definitions; null when none has the id.
const ManifestFunction* findFunction(const Manifest& manifest, const std::string& id);

// The path of the directory each item names, in order.  Throws
// ElementNotFoundError when any item names no directory.
std::vector<std::string> resolvePathList(const std::vector<ManifestRef>& items,
                                         const Manifest& manifest);

}  // namespace zan

#endif
