#include "manifest/manifest_loader.h"

#include "core/boundary.h"
#include "manifest/manifest_conversion.h"
#include "manifest/manifest_parser.h"

namespace zan {

zan_component_data* loadManifestToComponentData(std::string uuid, const char* text) noexcept {
  return guarded<zan_component_data*>(nullptr, [&] {
    if (!text) return static_cast<zan_component_data*>(nullptr);
    return manifestToComponentData(uuid, parseManifestBuffer(text));
  });
}

zan_component_data* loadManifestFileToComponentData(std::string uuid, const char* path) noexcept {
  return guarded<zan_component_data*>(nullptr, [&] {
    if (!path) return static_cast<zan_component_data*>(nullptr);
    return manifestToComponentData(uuid, parseManifestFile(path));
  });
}

}  // namespace zan
