// Writes members below one target directory without ever leaving it: every
// directory is opened relative to its parent without following links, so a
// link already standing in the tree makes the write fail instead of
// redirecting it.  Directory modes and times are applied at the end, deepest
// first, so a read-only directory is still filled.
#ifndef PKART_TARGET_TREE_H
#define PKART_TARGET_TREE_H

#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pkart/unique_fd.h"

class pkartTargetTree {
 public:
  // Creates the target (and missing parents) when needed and opens it.
  explicit pkartTargetTree(const std::string& target);

  void makeDirectory(const std::vector<std::string>& parts, mode_t mode,
                     const timespec* mtime);
  // A new, empty regular file with the mode bits `mode` (as
  // pkartKeptFileMode gives them), replacing whatever file stood there.
  pkartUniqueFd createFile(const std::vector<std::string>& parts, mode_t mode);
  // Applies the recorded directory modes and times.
  void finish();

  // True when the target held nothing when the tree was opened.
  bool startedEmpty() const { return startedEmpty_; }
  // The sizes of the regular files that createFile replaced.
  std::uint64_t replacedBytes() const { return replacedBytes_; }

 private:
  struct DirectoryFixup {
    std::vector<std::string> parts;
    mode_t mode;
    bool hasTime;
    timespec mtime;
  };
  // The directory made of parts[0, count), created as needed.
  int openDirectory(const std::vector<std::string>& parts, std::size_t count, bool create);
  static int openOrMakeChild(int parent, const std::string& name, const std::string& shown);
  bool exactAtCreation(mode_t mode) const;

  pkartUniqueFd root_;
  std::vector<std::string> cachedParts_;
  pkartUniqueFd cachedDir_;
  std::vector<DirectoryFixup> fixups_;
  bool startedEmpty_ = false;
  // The creation mode gives a new file exactly its bits: no umask bit and no
  // inherited access list can take one away.  Otherwise they are set after.
  mode_t umask_ = 0777;
  bool modeAtCreation_ = false;
  std::uint64_t replacedBytes_ = 0;
};

// Mode bits that an extracted entry gets from its member's: whatever the
// archive says, the owner can always empty and remove what was extracted,
// and nobody else can write into it or gain an id by running it.  A folder
// has at least owner read, write and search, a file owner read and write;
// group and other write and the set-id bits are dropped, the sticky bit
// kept.
mode_t pkartKeptDirectoryMode(mode_t mode);
mode_t pkartKeptFileMode(mode_t mode);

#endif
