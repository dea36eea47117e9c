#include "zanqob/path_macros.h"

#include <cstring>
#include <vector>

#include "paths/canonical_normalizer.h"
#include "paths/path_string.h"

zanPathMacros::zanPathMacros() = default;
zanPathMacros::zanPathMacros(const zanPathMacros& other) = default;
zanPathMacros::~zanPathMacros() = default;

zanPathMacros& zanPathMacros::operator=(const zanPathMacros& other) {
  if (this != &other) macros_ = other.macros_;
  return *this;
}

void zanPathMacros::add(const char* name, const char* value) {
  if (!name || !value) return;
  auto it = macros_.find(name);
  if (it != macros_.end()) {
    it->second = value;
  } else {
    macros_.emplace(name, value);
  }
}

void zanPathMacros::add_canonical(const char* name, const char* path) {
  if (!name || !path) return;
  add(name, fsCanonicalPathString(path).c_str());
}

const char* zanPathMacros::get(const char* name) const { return expand_macro(name); }

void zanPathMacros::remove(const char* name) {
  if (name) macros_.erase(name);
}

bool zanPathMacros::needs_expanding(const char* s) const {
  if (!s) return false;
  for (const auto& macro : macros_) {
    if (std::strstr(s, macro.first.c_str())) return true;
  }
  return false;
}

bool zanPathMacros::expand_path_macros(char* buffer, std::uint64_t size) const {
  fsPathString path(buffer);
  expand(path);
  if (path.size() >= size) return false;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return true;
}

std::ostream& zanPathMacros::write(std::ostream& out) const {
  out << std::endl << "Defined Macros:" << std::endl;
  for (const auto& macro : macros_) out << "{" << macro.first << ", " << macro.second << "}" << std::endl;
  return out;
}

const char* zanPathMacros::expand_macro(const std::string& name) const {
  auto it = macros_.find(name);
  return it == macros_.end() ? nullptr : it->second.c_str();
}

const char* zanPathMacros::expand_macro(const char* name) const {
  return name ? expand_macro(std::string(name)) : nullptr;
}

const char* zanPathMacros::expand_macro(const char* name, std::size_t length) const {
  return name && length ? expand_macro(std::string(name, length)) : nullptr;
}

namespace {

// A macro being expanded and the component index where its inserted value
// ends.  The chain holds, for the current component, every macro whose
// value it came from.
struct Expansion {
  const std::string* name;
  std::size_t end;
};

}  // namespace

void zanPathMacros::expand(fsPathString& path) const {
  if (path.empty()) return;
  std::vector<Expansion> chain;
  std::size_t index = 0;
  auto it = path.firstComponent();
  while (!it.atEnd()) {
    while (!chain.empty() && chain.back().end <= index) chain.pop_back();
    std::string name;
    for (std::size_t i = 0; i < it.length(); ++i) {
      if (!fsPathCharTraits::isSeparator(it.position()[i])) name += it.position()[i];
    }
    const auto macro = name.empty() ? macros_.end() : macros_.find(name);
    bool inChain = false;
    if (macro != macros_.end()) {
      for (const Expansion& e : chain) inChain = inChain || e.name == &macro->first;
    }
    if (macro == macros_.end() || inChain) {
      ++it;
      ++index;
      continue;
    }
    const auto before = static_cast<std::ptrdiff_t>(fsPathComponentCount(path.c_str()));
    it = path.replaceComponents(it, macro->second.c_str());
    const auto after = static_cast<std::ptrdiff_t>(fsPathComponentCount(path.c_str()));
    // The components that now stand where the one replaced stood.
    const std::ptrdiff_t inserted = after + 1 - before < 0 ? 0 : after + 1 - before;
    for (Expansion& e : chain) e.end = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(e.end) + inserted - 1);
    chain.push_back({&macro->first, index + static_cast<std::size_t>(inserted)});
  }
}
