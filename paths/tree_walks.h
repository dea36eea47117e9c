// Recursive removal and copy of directory trees over DirectoryIterator.
// Paths are plain texts with backslash separators.  Nothing is thrown for a
// file-system failure; failures are printed and make the walk false.
// Symbolic links are never followed: removal removes a link itself, and a
// copy copies a link to a file as that file and passes over (with a report)
// a link to a directory.
#ifndef ZANQOB_PATHS_TREE_WALKS_H
#define ZANQOB_PATHS_TREE_WALKS_H

#include <string>

#include "paths/scoped_removal.h"
#include "paths/scoped_target_dir.h"

// Called with each entry name of the directory `dir`; removes the entry and
// everything below it.
struct zanRemoveTreeVisitor {
  std::string dir;
  bool failed;
  zanScopedRemoval& owner;
  bool report;
  std::string statFormat;  // (path, reason): an entry that cannot be examined
  std::string openFormat;  // (path, reason): a subdirectory that cannot be listed

  void operator()(const std::string& name);
};

// Called with each entry name of the source directory `dir`; copies the
// entry into the owner.
struct zanCopyTreeVisitor {
  struct Identity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool known = false;
  };

  std::string dir;
  bool failed;
  zanScopedTargetDir& owner;
  bool report;
  std::string statFormat;
  std::string openFormat;
  // The top target directory, never copied into itself when it lies inside
  // the source.
  const Identity* target;

  void operator()(const std::string& name);
};

// Removes everything below the directory, then the directory.  True when
// the tree is gone; a directory that does not exist counts as removed.  A
// text that `winIsRemovableTarget` refuses (empty, a root, "." or "..") gives
// false before anything is examined.
bool zanRemoveDirectoryTree(const std::string& directory, bool report);

// Makes the target when it is missing and copies the tree below the source
// into it; nothing is removed from the target.  The same text for both is
// true at once.
bool zanCopyDirectoryTree(const char* source, const char* target, bool overwrite);

// The separator the tree walks put between a directory and an entry name;
// defined among the load-time objects.
extern const std::string zanRemoveTreeSeparator;
extern const std::string zanCopyTreeSeparator;

#endif
