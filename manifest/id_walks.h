// Find-by-id walks: a depth-first traversal of the binding objects in
// document order, carrying a visitor that looks for one kind of object by its
// id attribute and stops at the first match.  No index is built: each lookup
// walks again from the root.
#ifndef ZANQOB_MANIFEST_ID_WALKS_H
#define ZANQOB_MANIFEST_ID_WALKS_H

#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "manifest/manifest_document.h"

namespace zan {

enum : int { kWalkGoOn = 0, kWalkFound = 2 };

// Looks for a `Target` whose id equals the wanted text exactly (same length,
// same bytes).  Copies share the caller's result slot, so a match found at
// any depth reaches the caller.
template <class Target>
class IdFinder {
 public:
  using target_type = Target;

  // The caller sets *slot to null before the walk.
  IdFinder(std::string wanted, const Target** slot) : wanted_(std::move(wanted)), slot_(slot) {}

  bool hasWantedId(const Target& object) const {
    bool match = false;
    forEachAttribute(attributesOf(object), [&](const char* name, const std::string& value) {
      if (std::strcmp(name, "id") == 0 && value == wanted_) match = true;
    });
    return match;
  }

  void found(const Target& object) const { *slot_ = &object; }

 private:
  static const FunctionAttributes& attributesOf(const ManifestFunction& f) { return f.attributes; }
  static const ConfigurationAttributes& attributesOf(const ManifestConfiguration& c) {
    return c.attributes;
  }
  static const ManifestDirectory& attributesOf(const ManifestDirectory& d) { return d; }

  std::string wanted_;
  const Target** slot_;
};

using FunctionIdFinder = IdFinder<ManifestFunction>;
using DirectoryIdFinder = IdFinder<ManifestDirectory>;
using ConfigurationIdFinder = IdFinder<ManifestConfiguration>;

// Declared first so that every walk sees every other.
template <class V> int walk(const Manifest& manifest, V visitor);
template <class V> int walk(const ManifestEntry& entry, V visitor);
template <class V> int walk(const ManifestConfiguration& configuration, V visitor);
template <class V> int walk(const ManifestFunction& function, V visitor);
template <class V> int walk(const ManifestDirectory& directory, V visitor);
template <class V> int walk(const ManifestFile& file, V visitor);
template <class V> int walk(const ManifestRef& ref, V visitor);
template <class V> int walk(const ManifestParam& param, V visitor);
template <class V> int walk(const std::string& text, V visitor);
template <class T, class V> int walk(const std::vector<T>& list, V visitor);

namespace detail {

template <class T, class V>
bool visitIfTarget(const T& object, const V& visitor) {
  if constexpr (std::is_same_v<T, typename V::target_type>) {
    if (visitor.hasWantedId(object)) {
      visitor.found(object);
      return true;
    }
  }
  return false;
}

template <class V, class... Members>
int walkMembers(const V& visitor, const Members&... members) {
  return ((walk(members, visitor) == kWalkFound) || ...) ? kWalkFound : kWalkGoOn;
}

}  // namespace detail

template <class V>
int walk(const Manifest& manifest, V visitor) {
  return walk(manifest.entries, visitor);
}

template <class V>
int walk(const ManifestEntry& entry, V visitor) {
  return std::visit([&](const auto& alternative) { return walk(alternative, visitor); }, entry);
}

template <class V>
int walk(const ManifestConfiguration& c, V visitor) {
  if (detail::visitIfTarget(c, visitor)) return kWalkFound;
  return detail::walkMembers(visitor, c.zelcorPath, c.javaClassPath, c.libraryPath,
                             c.applicationOptions, c.runtimeOptions, c.warningState, c.prefdir,
                             c.mainFunctions, c.publicFunctions);
}

template <class V>
int walk(const ManifestFunction& function, V visitor) {
  if (detail::visitIfTarget(function, visitor)) return kWalkFound;
  return detail::walkMembers(visitor, function.inputs, function.outputs);
}

template <class V>
int walk(const ManifestDirectory& directory, V visitor) {
  return detail::visitIfTarget(directory, visitor) ? kWalkFound : kWalkGoOn;
}

template <class V>
int walk(const ManifestFile&, V) {
  return kWalkGoOn;
}

template <class V>
int walk(const ManifestRef&, V) {
  return kWalkGoOn;
}

template <class V>
int walk(const ManifestParam&, V) {
  return kWalkGoOn;
}

template <class V>
int walk(const std::string&, V) {
  return kWalkGoOn;
}

template <class T, class V>
int walk(const std::vector<T>& list, V visitor) {
  for (const T& item : list) {
    if (walk(item, visitor) == kWalkFound) return kWalkFound;
  }
  return kWalkGoOn;
}

}  // namespace zan

#endif
