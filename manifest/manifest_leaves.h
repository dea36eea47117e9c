// Leaf binding objects of the component manifest and the attribute groups
// that the composite objects hold.  Plain values: texts, lists, nothing else.
#ifndef ZANQOB_MANIFEST_MANIFEST_LEAVES_H
#define ZANQOB_MANIFEST_MANIFEST_LEAVES_H

#include <string>
#include <type_traits>

#include "xmlbind/nil.h"

namespace zan {

// path-item, prefdir, main-function, and function inside public-functions.
struct ManifestRef {
  std::string ref;
  xmlbind::nil content;
};

struct ManifestParam {
  std::string name;
  xmlbind::nil content;
};

// A file and a directory have the same members but are distinct types: only
// directories are the targets of references.
struct ManifestFile {
  std::string id;
  std::string path;
  xmlbind::nil content;
};

struct ManifestDirectory {
  std::string id;
  std::string path;
  xmlbind::nil content;
};

struct RootAttributes {
  std::string defaultConfig;
  std::string signature;
  std::string uuid;
  std::string major;
  std::string minor;
};

struct ConfigurationAttributes {
  std::string id;
  std::string name;
  std::string require;
};

struct FunctionAttributes {
  std::string id;
};

// One attribute of a group: its name and the member that holds its text.
template <class Group>
struct Attribute {
  const char* name;
  std::string Group::*value;
};

// Each group's attributes in the group's reading order.
template <class Group>
struct AttributeTable;

template <>
struct AttributeTable<RootAttributes> {
  static constexpr Attribute<RootAttributes> items[] = {
      {"default-config", &RootAttributes::defaultConfig},
      {"signature", &RootAttributes::signature},
      {"uuid", &RootAttributes::uuid},
      {"major", &RootAttributes::major},
      {"minor", &RootAttributes::minor},
  };
};

template <>
struct AttributeTable<ConfigurationAttributes> {
  static constexpr Attribute<ConfigurationAttributes> items[] = {
      {"id", &ConfigurationAttributes::id},
      {"name", &ConfigurationAttributes::name},
      {"require", &ConfigurationAttributes::require},
  };
};

template <>
struct AttributeTable<FunctionAttributes> {
  static constexpr Attribute<FunctionAttributes> items[] = {{"id", &FunctionAttributes::id}};
};

template <>
struct AttributeTable<ManifestFile> {
  static constexpr Attribute<ManifestFile> items[] = {
      {"id", &ManifestFile::id},
      {"path", &ManifestFile::path},
  };
};

template <>
struct AttributeTable<ManifestDirectory> {
  static constexpr Attribute<ManifestDirectory> items[] = {
      {"id", &ManifestDirectory::id},
      {"path", &ManifestDirectory::path},
  };
};

// Calls f(attribute name, value) for each attribute of a group, in the
// group's reading order; the values are const when the group is.
template <class Group, class F>
void forEachAttribute(Group& group, F&& f) {
  for (const auto& attribute : AttributeTable<std::remove_const_t<Group>>::items) {
    f(attribute.name, group.*(attribute.value));
  }
}

}  // namespace zan

#endif
