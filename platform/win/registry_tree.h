// The registry's keys and values in memory.  Each key carries a serial that
// is never given twice in one store, so a handle that names a deleted key
// can tell it from a new key of the same name.
#ifndef ZAN_PLATFORM_WIN_REGISTRY_TREE_H
#define ZAN_PLATFORM_WIN_REGISTRY_TREE_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "win/types.h"

struct winRegistryValue {
  std::string name;  // in its first case; "" is the default value
  DWORD type = 0;
  std::string data;  // the bytes as written
};

struct winRegistryKey {
  std::string name;  // in its first case; "" for the root
  std::uint64_t serial = 0;
  winRegistryKey* parent = nullptr;
  // Both keyed by the upper-case name, so that lookups ignore case and
  // subkeys enumerate in the order of their upper-case names.
  std::map<std::string, std::unique_ptr<winRegistryKey>> subkeys;
  std::map<std::string, winRegistryValue> values;
};

// The upper-case form under which names are compared (ASCII letters only).
std::string winRegistryFold(const std::string& name);

class winRegistryTree {
 public:
  static constexpr std::uint64_t kRootSerial = 1;

  winRegistryTree();
  winRegistryTree(const winRegistryTree&) = delete;
  winRegistryTree& operator=(const winRegistryTree&) = delete;

  winRegistryKey& root() { return root_; }
  const winRegistryKey& root() const { return root_; }
  // Null when no key has that serial (any more).
  winRegistryKey* find(std::uint64_t serial) const;
  winRegistryKey* child(const winRegistryKey& parent, const std::string& name) const;
  // A new subkey with the next serial; the name must be free.
  winRegistryKey& addChild(winRegistryKey& parent, const std::string& name);
  // For a reader of the store's file: false when the serial is taken or
  // the name is not free.
  bool addChildWithSerial(winRegistryKey& parent, const std::string& name, std::uint64_t serial);
  // Removes a key that has no subkeys.
  void remove(winRegistryKey& key);
  // The key's path below the root, pieces joined by backslashes.
  static std::string path(const winRegistryKey& key);

  std::uint64_t nextSerial() const { return nextSerial_; }
  // False when `next` would give a serial again.
  bool setNextSerial(std::uint64_t next);

 private:
  winRegistryKey root_;
  std::uint64_t nextSerial_ = kRootSerial + 1;
  std::uint64_t highestSerial_ = kRootSerial;
  std::unordered_map<std::uint64_t, winRegistryKey*> bySerial_;
};

#endif
