#include "fsvc/directory_exclusive_lock.h"

namespace {

std::string lockFileName(const std::string& name) {
  return name.empty() ? ".fsvc_lock" : ".fsvc_lock_" + name;
}

}  // namespace

fsDirectoryExclusiveLock::fsDirectoryExclusiveLock(const std::string& directory,
                                                   const std::string& name,
                                                   std::shared_ptr<fsAbstractFS> fs)
    : file_(std::move(fs), directory, lockFileName(name)) {}

fsDirectoryExclusiveLock::~fsDirectoryExclusiveLock() { release(true); }

bool fsDirectoryExclusiveLock::counted(bool taken) {
  if (taken) ++holds_;
  return taken;
}

bool fsDirectoryExclusiveLock::tryAcquire(bool) {
  return counted(holds_ > 0 || file_.trySet(fsLockFile::Mode::write));
}

bool fsDirectoryExclusiveLock::acquire(bool) {
  return counted(holds_ > 0 || file_.set(fsLockFile::Mode::write));
}

bool fsDirectoryExclusiveLock::acquire(std::chrono::microseconds longestWait, bool) {
  return counted(holds_ > 0 || file_.setWithin(fsLockFile::Mode::write, longestWait));
}

void fsDirectoryExclusiveLock::release(bool all) {
  if (holds_ == 0) return;
  holds_ = all ? 0 : holds_ - 1;
  if (holds_ == 0) file_.unset();
}
