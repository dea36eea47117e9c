#include "win/registry_tree.h"

#include <stdexcept>

std::string winRegistryFold(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return folded;
}

winRegistryTree::winRegistryTree() {
  root_.serial = kRootSerial;
  bySerial_[kRootSerial] = &root_;
}

winRegistryKey* winRegistryTree::find(std::uint64_t serial) const {
  auto it = bySerial_.find(serial);
  return it == bySerial_.end() ? nullptr : it->second;
}

winRegistryKey* winRegistryTree::child(const winRegistryKey& parent,
                                       const std::string& name) const {
  auto it = parent.subkeys.find(winRegistryFold(name));
  return it == parent.subkeys.end() ? nullptr : it->second.get();
}

winRegistryKey& winRegistryTree::addChild(winRegistryKey& parent, const std::string& name) {
  const std::uint64_t serial = nextSerial_;
  if (!addChildWithSerial(parent, name, serial)) throw std::logic_error("registry key exists");
  return *child(parent, name);
}

bool winRegistryTree::addChildWithSerial(winRegistryKey& parent, const std::string& name,
                                         std::uint64_t serial) {
  if (serial <= kRootSerial || bySerial_.count(serial)) return false;
  auto key = std::make_unique<winRegistryKey>();
  key->name = name;
  key->serial = serial;
  key->parent = &parent;
  auto placed = parent.subkeys.emplace(winRegistryFold(name), std::move(key));
  if (!placed.second) return false;
  bySerial_[serial] = placed.first->second.get();
  if (serial > highestSerial_) highestSerial_ = serial;
  if (serial >= nextSerial_) nextSerial_ = serial + 1;
  return true;
}

void winRegistryTree::remove(winRegistryKey& key) {
  if (!key.parent || !key.subkeys.empty()) throw std::logic_error("registry key cannot go");
  bySerial_.erase(key.serial);
  key.parent->subkeys.erase(winRegistryFold(key.name));
}

std::string winRegistryTree::path(const winRegistryKey& key) {
  std::string out;
  for (const winRegistryKey* k = &key; k && k->parent; k = k->parent) {
    out = out.empty() ? k->name : k->name + "\\" + out;
  }
  return out;
}

bool winRegistryTree::setNextSerial(std::uint64_t next) {
  if (next <= highestSerial_) return false;
  nextSerial_ = next;
  return true;
}
