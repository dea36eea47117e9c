// The registry's store: the file that holds the tree, the lock beside it,
// and the tree as last read.  Callers serialise their use within the
// process; the file lock serialises processes.
#ifndef ZAN_PLATFORM_WIN_REGISTRY_STORE_H
#define ZAN_PLATFORM_WIN_REGISTRY_STORE_H

#include <functional>
#include <memory>
#include <string>

#include "win/com_types.h"
#include "win/registry_tree.h"
#include "win/unique_fd.h"

// The store's file: $QOB_REGISTRY_FILE when set, else "registry" in the
// folder "zanqob" of the XDG data folder, made private to the user (0700)
// when `make` and checked (a folder of the user's, not a link) before use.
// A Win32 error code, ERROR_SUCCESS when `file` was set.
LONG winRegistryFile(bool make, std::string& file);

class winRegistryStore {
 public:
  // Work on the tree: answers a Win32 code, and sets `changed` when it
  // altered the tree.
  using Work = std::function<LONG(winRegistryTree& tree, bool& changed)>;

  // Runs `work` under the store's lock, shared to read and exclusive when
  // `write`, on the tree read again when the file has changed.  A changed
  // tree is written back before the lock is given up; when that fails the
  // answer is its error and the tree is read again next time.  A file that
  // cannot be parsed gives ERROR_BADDB and is never written.
  LONG run(bool write, const Work& work);

  winRegistryStore() = default;
  ~winRegistryStore();
  winRegistryStore(const winRegistryStore&) = delete;
  winRegistryStore& operator=(const winRegistryStore&) = delete;

 private:
  LONG refresh(const std::string& file);
  LONG commit(const std::string& file);
  void forget();

  std::string file_;
  winUniqueFd fd_;  // the file last read, kept open so its inode is not reused
  bool missing_ = false;
  bool bad_ = false;
  std::unique_ptr<winRegistryTree> tree_;
};

#endif
