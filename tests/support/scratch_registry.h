// A registry store of a test's own: QOB_REGISTRY_FILE names a file in a
// fresh temporary folder while the object lives, and the store's content
// can be listed from that file.
#ifndef ZAN_TESTS_SUPPORT_SCRATCH_REGISTRY_H
#define ZAN_TESTS_SUPPORT_SCRATCH_REGISTRY_H

#include <cstdio>
#include <string>
#include <vector>

#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "win/registry.h"
#include "win/registry_text.h"

namespace zantest {

// Data bytes as text: printable ASCII as itself, others as \xNN (so a
// text's terminator shows as \x00).
inline std::string shownBytes(const std::string& data) {
  std::string out;
  for (unsigned char c : data) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

inline void listKey(const winRegistryKey& key, std::vector<std::string>& out) {
  const std::string path = winRegistryTree::path(key);
  if (key.parent) out.push_back(path);
  for (const auto& entry : key.values) {
    const winRegistryValue& v = entry.second;
    out.push_back(path + " [" + (v.name.empty() ? "@" : v.name) + "] " + std::to_string(v.type) +
                  " " + shownBytes(v.data));
  }
  for (const auto& entry : key.subkeys) listKey(*entry.second, out);
}

class ScratchRegistry {
 public:
  ScratchRegistry() : env_("QOB_REGISTRY_FILE", file().c_str()) {}
  ~ScratchRegistry() { winRegistryClearDenials(); }
  ScratchRegistry(const ScratchRegistry&) = delete;
  ScratchRegistry& operator=(const ScratchRegistry&) = delete;

  const TempDir& dir() const { return dir_; }
  std::string file() const { return dir_ / "registry"; }

  // Every key (its path) and value ("path [name] type data"; "@" is the
  // default value) in the file, keys in enumeration order; {"unreadable"}
  // when the file cannot be parsed; nothing when it is missing.
  std::vector<std::string> listing() const {
    if (!exists(file())) return {};
    auto tree = winParseRegistry(readFile(file()));
    if (!tree) return {"unreadable"};
    std::vector<std::string> out;
    listKey(tree->root(), out);
    return out;
  }

 private:
  TempDir dir_;
  ScopedEnv env_;
};

}  // namespace zantest

#endif
