// The file-system object that every directory lock goes through.
#ifndef FSVC_FILE_SYSTEM_H
#define FSVC_FILE_SYSTEM_H

#include <memory>
#include <string>

class fsAbstractFS {
 public:
  virtual ~fsAbstractFS();

  // Opens the lock file `name` in `directory` (system form; empty means the
  // current directory) for reading and writing, creating it when missing,
  // and returns its descriptor.  Never follows a link at the lock file.
  // Throws fsNoSuchDirectory when the directory is missing or not a
  // directory, fsPermissionDenied when access is refused, and
  // fsFileAccessError otherwise.
  virtual int openLockFile(const std::string& directory, const std::string& name) = 0;
};

// The process's one file-system object over the real file system.
std::shared_ptr<fsAbstractFS> fsGetDefaultFSImp();

#endif
