/*
 * Ties the removal of a path to the life of an object, where an empty path_ means that nothing is
 * left to do.
 */
#include "paths/scoped_removal.h"

#include "paths/remove_file.h"
#include "win/crt.h"

namespace {

// A later change of the current directory must not redirect the removal. If the name cannot be
// had, "." stays.
std::string absoluteIfCurrent(const std::string& path) {
  if (path != ".") return path;
  char buffer[2049];
  return winGetCwd(buffer, sizeof buffer) ? std::string(buffer) : path;
}

}  // namespace

zanScopedRemoval::zanScopedRemoval(const std::string& path, bool report)
    : path_(absoluteIfCurrent(path)), report_(report) {}

// The parent must still hold its path, so create children before its removeNow.
zanScopedRemoval::zanScopedRemoval(const std::string& name, const zanScopedRemoval& parent)
    : path_(parent.path_ + "\\" + name), report_(parent.report_) {}

zanScopedRemoval::~zanScopedRemoval() {
  if (!path_.empty()) zanRemoveFileOrDirectory(path_, report_);
}

bool zanScopedRemoval::removeChild(const std::string& directory, const std::string& name) {
  return zanRemoveFileOrDirectory(directory + "\\" + name, report_);
}

bool zanScopedRemoval::removeNow() {
  if (path_.empty()) return true;
  const std::string path = std::move(path_);
  // Forgotten before the attempt, so the destructor does not try again after a failure.
  path_.clear();
  return zanRemoveFileOrDirectory(path, report_);
}
