#include "manifest/manifest_lookups.h"

#include "manifest/id_walks.h"

namespace zan {

namespace {

template <class Finder>
const typename Finder::target_type* findById(const Manifest& manifest, const std::string& id) {
  const typename Finder::target_type* found = nullptr;
  walk(manifest, Finder(id, &found));
  return found;
}

}  // namespace

const ManifestConfiguration& findConfiguration(const Manifest& manifest, const std::string& id) {
  const ManifestConfiguration* found = findById<ConfigurationIdFinder>(manifest, id);
  if (!found) throw ElementNotFoundError();
  return *found;
}

const ManifestDirectory& findDirectory(const Manifest& manifest, const ManifestRef& ref) {
  const ManifestDirectory* found = findById<DirectoryIdFinder>(manifest, ref.ref);
  if (!found) throw ElementNotFoundError();
  return *found;
}

const ManifestFunction* findFunction(const Manifest& manifest, const std::string& id) {
  return findById<FunctionIdFinder>(manifest, id);
}

std::vector<std::string> resolvePathList(const std::vector<ManifestRef>& items,
                                         const Manifest& manifest) {
  std::vector<std::string> paths(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    paths[i] = findDirectory(manifest, items[i]).path;
  }
  return paths;
}

}  // namespace zan
