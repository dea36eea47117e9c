// A path removed (one file or one empty directory) when the object ends.
#ifndef ZANQOB_PATHS_SCOPED_REMOVAL_H
#define ZANQOB_PATHS_SCOPED_REMOVAL_H

#include <string>

class zanScopedRemoval {
 public:
  // "." stands for the current directory, held by its absolute name.
  zanScopedRemoval(const std::string& path, bool report);
  // The entry `name` of the parent's path, reported as the parent reports.
  zanScopedRemoval(const std::string& name, const zanScopedRemoval& parent);
  ~zanScopedRemoval();
  zanScopedRemoval(const zanScopedRemoval&) = delete;
  zanScopedRemoval& operator=(const zanScopedRemoval&) = delete;

  bool removeChild(const std::string& directory, const std::string& name);
  // Removes the path at once and forgets it; true when it was removed (or
  // there was nothing to remove).
  bool removeNow();

  const std::string& path() const { return path_; }
  bool report() const { return report_; }

 private:
  std::string path_;
  bool report_;
};

#endif
