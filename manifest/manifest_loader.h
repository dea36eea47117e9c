// Loading a component record from a manifest: parse, read, convert.  Every
// failure, whatever it is, gives NULL, with no message and no last error.
#ifndef ZANQOB_MANIFEST_MANIFEST_LOADER_H
#define ZANQOB_MANIFEST_MANIFEST_LOADER_H

#include <string>

#include "zanqob/component_data.h"

namespace zan {

// `text` is read up to its first NUL.  The record's component UUID is
// `uuid`; the manifest's own uuid attribute plays no part.
zan_component_data* loadManifestToComponentData(std::string uuid, const char* text) noexcept;

zan_component_data* loadManifestFileToComponentData(std::string uuid, const char* path) noexcept;

}  // namespace zan

#endif
