// The store's file format (REGISTRY_FORMAT.md beside this file): a version
// line, the next serial, then one line per key and one per value.
#ifndef ZAN_PLATFORM_WIN_REGISTRY_TEXT_H
#define ZAN_PLATFORM_WIN_REGISTRY_TEXT_H

#include <memory>
#include <string>

#include "win/registry_tree.h"

std::string winFormatRegistry(const winRegistryTree& tree);
// Null for a text that is not exactly in the format.
std::unique_ptr<winRegistryTree> winParseRegistry(const std::string& text);

#endif
