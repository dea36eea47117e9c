#include "win/registry_text.h"

#include <cstdint>
#include <vector>

#include "win/line_fields.h"
#include "win/name_escape.h"
#include "win/registry.h"

namespace {

constexpr const char* kVersionLine = "zanqob-registry 1";
constexpr char kLowerHex[] = "0123456789abcdef";

std::string hexData(const std::string& data) {
  std::string out;
  out.reserve(data.size() * 2);
  for (unsigned char c : data) {
    out += kLowerHex[c >> 4];
    out += kLowerHex[c & 0xF];
  }
  return out;
}

void formatKey(const winRegistryKey& key, std::string& out) {
  if (key.parent) {
    out += "key " + std::to_string(key.serial) + " " + std::to_string(key.parent->serial) + " " +
           winEscapeName(key.name) + "\n";
  }
  for (const auto& entry : key.values) {
    const winRegistryValue& v = entry.second;
    out += "value " + std::to_string(key.serial) + " " + std::to_string(v.type) + " " +
           hexData(v.data) + " " + winEscapeName(v.name) + "\n";
  }
  for (const auto& entry : key.subkeys) formatKey(*entry.second, out);
}

int lowerHexValue(char c) {
  for (int i = 0; i < 16; ++i) {
    if (kLowerHex[i] == c) return i;
  }
  return -1;
}

bool unhexData(const std::string& text, std::string& data) {
  if (text.size() % 2 != 0) return false;
  data.clear();
  data.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = lowerHexValue(text[i]);
    const int lo = lowerHexValue(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    data += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

bool validKeyName(const std::string& name) {
  return !name.empty() && name.size() <= WIN_REG_MAX_KEY_NAME &&
         name.find('\\') == std::string::npos;
}

bool parseKey(const std::vector<std::string>& f, std::uint64_t next, winRegistryTree& tree) {
  std::uint64_t serial = 0, parentSerial = 0;
  std::string name;
  if (f.size() != 4 || !winParseDecimal(f[1], UINT64_MAX, serial) || serial >= next ||
      !winParseDecimal(f[2], UINT64_MAX, parentSerial) || !winUnescapeName(f[3], name) ||
      !validKeyName(name)) {
    return false;
  }
  winRegistryKey* parent = tree.find(parentSerial);
  return parent && tree.addChildWithSerial(*parent, name, serial);
}

bool parseValue(const std::vector<std::string>& f, winRegistryTree& tree) {
  std::uint64_t serial = 0, type = 0;
  winRegistryValue value;
  if (f.size() != 5 || !winParseDecimal(f[1], UINT64_MAX, serial) ||
      !winParseDecimal(f[2], UINT32_MAX, type) || !unhexData(f[3], value.data) ||
      !winUnescapeName(f[4], value.name) || value.name.size() > WIN_REG_MAX_VALUE_NAME) {
    return false;
  }
  winRegistryKey* key = tree.find(serial);
  if (!key) return false;
  value.type = static_cast<DWORD>(type);
  return key->values.emplace(winRegistryFold(value.name), std::move(value)).second;
}

}  // namespace

std::string winFormatRegistry(const winRegistryTree& tree) {
  std::string out = std::string(kVersionLine) + "\n";
  out += "next " + std::to_string(tree.nextSerial()) + "\n";
  formatKey(tree.root(), out);
  return out;
}

std::unique_ptr<winRegistryTree> winParseRegistry(const std::string& text) {
  auto tree = std::make_unique<winRegistryTree>();
  std::uint64_t next = 0;
  std::size_t lines = 0;
  const bool read = winEachLine(text, [&](std::size_t number, const std::string& line) {
    lines = number + 1;
    if (number == 0) return line == kVersionLine;
    const std::vector<std::string> f = winLineFields(line);
    if (number == 1) {
      return f.size() == 2 && f[0] == "next" && winParseDecimal(f[1], UINT64_MAX, next) &&
             next > winRegistryTree::kRootSerial;
    }
    return f[0] == "key" ? parseKey(f, next, *tree) : f[0] == "value" && parseValue(f, *tree);
  });
  if (!read || lines < 2 || !tree->setNextSerial(next)) return nullptr;
  return tree;
}
