// The target directory of a copy: made when missing, and failed for good
// once making it or a copy into it fails.
#ifndef ZANQOB_PATHS_SCOPED_TARGET_DIR_H
#define ZANQOB_PATHS_SCOPED_TARGET_DIR_H

#include <string>

class zanScopedTargetDir {
 public:
  zanScopedTargetDir(const std::string& path, bool overwrite);
  // The entry `name` of the parent's path, with the parent's overwrite flag.
  zanScopedTargetDir(const std::string& name, const zanScopedTargetDir& parent);
  zanScopedTargetDir(const zanScopedTargetDir&) = delete;
  zanScopedTargetDir& operator=(const zanScopedTargetDir&) = delete;

  // Makes the directory (with missing parents) when nothing is at its path.
  void ensureExists();
  // Copies directory\name into this directory; false at once after an
  // earlier failure.
  bool copyIn(const std::string& directory, const std::string& name);

  const std::string& path() const { return path_; }
  bool overwrite() const { return overwrite_; }
  bool failed() const { return failed_; }

 private:
  std::string path_;
  bool overwrite_;
  bool failed_ = false;
};

#endif
