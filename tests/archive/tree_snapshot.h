// A directory tree as text, for byte-for-byte comparisons of extractions.
#ifndef TESTS_ARCHIVE_TREE_SNAPSHOT_H
#define TESTS_ARCHIVE_TREE_SNAPSHOT_H

#include <cstdint>
#include <string>

// One line per entry below `root`, sorted: relative path, kind (d, f or l),
// permission bits, and for files their bytes.  `skip` names top-level
// entries to leave out.
std::string treeSnapshot(const std::string& root, const std::string& skip = "");

// Bytes in all regular files below `root`.
std::uint64_t treeBytes(const std::string& root);

#endif
