/*
 * Makes a copy's target directory on construction and copies files into it until something fails.
 * Constructors do not throw for a directory that could not be made; failed() tells, and copyIn
 * then refuses.
 */
#include "paths/scoped_target_dir.h"

#include <sys/stat.h>

#include <cerrno>

#include "core/message_ids.h"
#include "paths/copy_file.h"
#include "pkaarchiver/make_dir.h"
#include "win/crt.h"
#include "zanqob/messages.h"

zanScopedTargetDir::zanScopedTargetDir(const std::string& path, bool overwrite)
    : path_(path), overwrite_(overwrite) {
  ensureExists();
}

zanScopedTargetDir::zanScopedTargetDir(const std::string& name, const zanScopedTargetDir& parent)
    : path_(parent.path_ + "\\" + name), overwrite_(parent.overwrite_) {
  ensureExists();
}

void zanScopedTargetDir::ensureExists() {
  struct stat st {};
  // Whatever already exists at the path is accepted, and an error other than ENOENT leaves failed_
  // unset.
  if (winStat(path_.c_str(), &st) == 0 || errno != ENOENT) return;
  if (!pkaMakeDir(path_.c_str())) {
    zanPrintErrorMsg(ZANQOB_COULD_NOT_CREATE_DIR, path_.c_str());
    failed_ = true;
  }
}

bool zanScopedTargetDir::copyIn(const std::string& directory, const std::string& name) {
  if (failed_) return false;
  if (!zanCopyFileToDirectory(directory + "\\" + name, path_, overwrite_)) failed_ = true;
  return !failed_;
}
