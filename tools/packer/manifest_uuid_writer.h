// Gives a manifest a fresh component UUID.
#ifndef PACKER_MANIFEST_UUID_WRITER_H
#define PACKER_MANIFEST_UUID_WRITER_H

#include <string>

namespace zanpack {

// The document with its root's `uuid` attribute set to `uuid` (added after
// the element name when missing); every other byte unchanged.
std::string withUuid(const std::string& document, const std::string& uuid);

// Writes a fresh UUID into the manifest file and returns it.  Its name part
// is `name`, or when that is empty the name part of the manifest's current
// UUID.  The file is replaced whole, keeping its mode.
std::string renewManifestUuid(const std::string& manifest, const std::string& name);

}  // namespace zanpack

#endif
