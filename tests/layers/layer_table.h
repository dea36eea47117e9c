// The include check of the library's layers: a table names each layer by
// path patterns and the layers it may use, and every `#include` of every
// source under the layers' folders is held against it.
#ifndef ZAN_TESTS_LAYERS_LAYER_TABLE_H
#define ZAN_TESTS_LAYERS_LAYER_TABLE_H

#include <set>
#include <string>
#include <vector>

namespace zantest {

struct Layer {
  std::string name;
  std::vector<std::string> patterns;  // fnmatch patterns; '*' stays in one folder
  std::set<std::string> uses;         // its own name included
};

class LayerTable {
 public:
  // Lines "layer NAME PATTERN..." and "uses NAME LAYER..."; '#' starts a
  // comment.  Throws std::runtime_error on an unknown word, a layer named
  // twice, or a "uses" line that names an undeclared layer.
  static LayerTable parse(const std::string& text);

  // The first layer with a pattern matching the root-relative path, or null.
  const Layer* layerOf(const std::string& path) const;
  // The layer of that name, or null.
  const Layer* named(const std::string& name) const;
  // The first folder of every pattern: the folders whose sources must all
  // belong to a layer.
  std::set<std::string> topFolders() const;

 private:
  std::vector<Layer> layers_;
};

// One line per fault, sorted: a source in no layer, or an include that
// reaches a layer its own layer may not use.  An include is resolved against
// the including file's folder, the root, include/ and platform/, in that
// order; one that resolves to none (a system header) is not ours to check.
std::vector<std::string> checkLayers(const std::string& root, const LayerTable& table);

// The same for the build: lines "zan_LAYER DEPENDENCY..." name what each
// layer's library links; a dependency zan_OTHER is layer OTHER and must be
// one the table lets LAYER use.  Other dependencies (the stand-ins,
// packages) are not layers.  One line per fault, sorted.
std::vector<std::string> checkLinks(const std::string& links, const LayerTable& table);

}  // namespace zantest

#endif
