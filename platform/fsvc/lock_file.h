// One open file description on a lock file, and the whole-file lock that it
// holds.  The lock belongs to the description, not to the process: two
// descriptions conflict even within one process, a process that dies gives
// its locks up, and a write lock turns into a read lock in one step.
#ifndef FSVC_LOCK_FILE_H
#define FSVC_LOCK_FILE_H

#include <chrono>
#include <memory>
#include <string>

class fsAbstractFS;

class fsLockFile {
 public:
  enum class Mode { read, write };

  // Opens nothing yet: the directory need not exist until a lock is taken.
  fsLockFile(std::shared_ptr<fsAbstractFS> fs, std::string directory, std::string name);
  ~fsLockFile();
  fsLockFile(const fsLockFile&) = delete;
  fsLockFile& operator=(const fsLockFile&) = delete;

  // Each returns whether the lock is held in `mode` afterwards.  Failures
  // other than another holder throw the fsvc errors.
  bool trySet(Mode mode);
  bool set(Mode mode);  // waits as long as it takes
  bool setWithin(Mode mode, std::chrono::microseconds longestWait);

  // Gives the lock up and closes the description; nothing when not held.
  void unset();
  bool held() const { return fd_ >= 0; }
  // A new, unopened lock file on the same file.
  std::unique_ptr<fsLockFile> sibling() const;
  const std::string& directory() const { return directory_; }

 private:
  bool apply(Mode mode, bool wait);
  void open();

  std::shared_ptr<fsAbstractFS> fs_;
  std::string directory_;
  std::string name_;
  int fd_ = -1;
};

#endif
