// The binding objects of a whole component manifest (.meta/manifest.xml).
// Every object owns its texts and lists; references between elements stay
// texts, resolved later by id.
#ifndef ZANQOB_MANIFEST_MANIFEST_DOCUMENT_H
#define ZANQOB_MANIFEST_MANIFEST_DOCUMENT_H

#include <string>
#include <variant>
#include <vector>

#include "manifest/manifest_leaves.h"

namespace zan {

struct ManifestConfiguration {
  ConfigurationAttributes attributes;
  std::string sessionKey;
  std::string publicKey;
  std::vector<ManifestRef> zelcorPath;
  std::vector<ManifestRef> javaClassPath;
  std::vector<ManifestRef> libraryPath;
  std::vector<std::string> applicationOptions;
  std::vector<std::string> runtimeOptions;
  std::vector<std::string> warningState;
  ManifestRef prefdir;
  std::vector<ManifestRef> mainFunctions;
  std::vector<ManifestRef> publicFunctions;
};

struct ManifestFunction {
  FunctionAttributes attributes;
  std::string name;
  std::vector<ManifestParam> inputs;
  std::vector<ManifestParam> outputs;
};

// One root child.
using ManifestEntry =
    std::variant<ManifestConfiguration, ManifestFile, ManifestDirectory, ManifestFunction>;

struct Manifest {
  RootAttributes attributes;
  std::vector<ManifestEntry> entries;  // document order
};

}  // namespace zan

#endif
