// Leaf binding objects of the component manifest and the attribute groups
// that the composite objects hold.  Plain values: texts, lists, nothing else.
#ifndef ZANQOB_MANIFEST_MANIFEST_LEAVES_H
#define ZANQOB_MANIFEST_MANIFEST_LEAVES_H

#include <string>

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

// Calls f(attribute name, value) for each attribute of a group, in the
// group's reading order.
template <class F>
void forEachAttribute(const RootAttributes& a, F&& f) {
  f("default-config", a.defaultConfig);
  f("signature", a.signature);
  f("uuid", a.uuid);
  f("major", a.major);
  f("minor", a.minor);
}

template <class F>
void forEachAttribute(const ConfigurationAttributes& a, F&& f) {
  f("id", a.id);
  f("name", a.name);
  f("require", a.require);
}

template <class F>
void forEachAttribute(const FunctionAttributes& a, F&& f) {
  f("id", a.id);
}

template <class F>
void forEachAttribute(const ManifestFile& a, F&& f) {
  f("id", a.id);
  f("path", a.path);
}

template <class F>
void forEachAttribute(const ManifestDirectory& a, F&& f) {
  f("id", a.id);
  f("path", a.path);
}

}  // namespace zan

#endif
