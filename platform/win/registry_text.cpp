#include "win/registry_text.h"

#include <cstdint>
#include <vector>

#include "win/registry.h"

namespace {

constexpr const char* kVersionLine = "zanqob-registry 1";
constexpr char kHex[] = "0123456789ABCDEF";
constexpr char kLowerHex[] = "0123456789abcdef";

// Printable ASCII other than '%' stands for itself; every other byte, the
// blank included, is "%XX" with upper-case digits.
std::string escapeName(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    if (c > 0x20 && c < 0x7F && c != '%') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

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
           escapeName(key.name) + "\n";
  }
  for (const auto& entry : key.values) {
    const winRegistryValue& v = entry.second;
    out += "value " + std::to_string(key.serial) + " " + std::to_string(v.type) + " " +
           hexData(v.data) + " " + escapeName(v.name) + "\n";
  }
  for (const auto& entry : key.subkeys) formatKey(*entry.second, out);
}

int digitValue(char c, const char* digits) {
  for (int i = 0; i < 16; ++i) {
    if (digits[i] == c) return i;
  }
  return -1;
}

// The inverse of escapeName, refusing every other spelling.
bool unescapeName(const std::string& text, std::string& name) {
  name.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c != '%') {
      if (c <= 0x20 || c >= 0x7F) return false;
      name += static_cast<char>(c);
      continue;
    }
    if (i + 2 >= text.size()) return false;
    const int hi = digitValue(text[i + 1], kHex);
    const int lo = digitValue(text[i + 2], kHex);
    if (hi < 0 || lo < 0) return false;
    const unsigned char byte = static_cast<unsigned char>(hi * 16 + lo);
    if (byte > 0x20 && byte < 0x7F && byte != '%') return false;
    name += static_cast<char>(byte);
    i += 2;
  }
  return true;
}

bool unhexData(const std::string& text, std::string& data) {
  if (text.size() % 2 != 0) return false;
  data.clear();
  data.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = digitValue(text[i], kLowerHex);
    const int lo = digitValue(text[i + 1], kLowerHex);
    if (hi < 0 || lo < 0) return false;
    data += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

// Decimal without sign or leading zeros, at most `limit`.
bool parseNumber(const std::string& text, std::uint64_t limit, std::uint64_t& value) {
  if (text.empty() || text.size() > 20 || (text.size() > 1 && text[0] == '0')) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    if (value > (limit - digit) / 10) return false;
    value = value * 10 + digit;
  }
  return true;
}

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == ' ') {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

bool validKeyName(const std::string& name) {
  return !name.empty() && name.size() <= WIN_REG_MAX_KEY_NAME &&
         name.find('\\') == std::string::npos;
}

bool parseKey(const std::vector<std::string>& f, std::uint64_t next, winRegistryTree& tree) {
  std::uint64_t serial = 0, parentSerial = 0;
  std::string name;
  if (f.size() != 4 || !parseNumber(f[1], UINT64_MAX, serial) || serial >= next ||
      !parseNumber(f[2], UINT64_MAX, parentSerial) || !unescapeName(f[3], name) ||
      !validKeyName(name)) {
    return false;
  }
  winRegistryKey* parent = tree.find(parentSerial);
  return parent && tree.addChildWithSerial(*parent, name, serial);
}

bool parseValue(const std::vector<std::string>& f, winRegistryTree& tree) {
  std::uint64_t serial = 0, type = 0;
  winRegistryValue value;
  if (f.size() != 5 || !parseNumber(f[1], UINT64_MAX, serial) ||
      !parseNumber(f[2], UINT32_MAX, type) || !unhexData(f[3], value.data) ||
      !unescapeName(f[4], value.name) || value.name.size() > WIN_REG_MAX_VALUE_NAME) {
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
  if (text.empty() || text.back() != '\n') return nullptr;
  auto tree = std::make_unique<winRegistryTree>();
  std::uint64_t next = 0;
  std::size_t lineNumber = 0;
  for (std::size_t start = 0; start < text.size(); ++lineNumber) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (lineNumber == 0) {
      if (line != kVersionLine) return nullptr;
      continue;
    }
    const std::vector<std::string> f = fields(line);
    if (lineNumber == 1) {
      if (f.size() != 2 || f[0] != "next" || !parseNumber(f[1], UINT64_MAX, next) ||
          next <= winRegistryTree::kRootSerial) {
        return nullptr;
      }
      continue;
    }
    const bool ok = f[0] == "key"     ? parseKey(f, next, *tree)
                    : f[0] == "value" ? parseValue(f, *tree)
                                      : false;
    if (!ok) return nullptr;
  }
  if (lineNumber < 2 || !tree->setNextSerial(next)) return nullptr;
  return tree;
}
