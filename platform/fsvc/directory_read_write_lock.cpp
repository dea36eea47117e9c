#include "fsvc/directory_read_write_lock.h"

#include "fsvc/errors.h"

namespace {

const char* const kLockFileName = ".fsvc_rwlock";

}  // namespace

fsDirectoryReadWriteLock::fsDirectoryReadWriteLock(const std::string& directory,
                                                   std::shared_ptr<fsAbstractFS> fs)
    : directory_(directory), fs_(std::move(fs)) {}

std::unique_ptr<fsLockFile> fsDirectoryReadWriteLock::newFile() const {
  return std::make_unique<fsLockFile>(fs_, directory_, kLockFileName);
}

fsDirectoryReadWriteLock::ReadLock fsDirectoryReadWriteLock::getReadLock() const {
  return ReadLock(newFile());
}

fsDirectoryReadWriteLock::WriteLock fsDirectoryReadWriteLock::getWriteLock() const {
  return WriteLock(newFile());
}

fsDirectoryReadWriteLock::ReadLock::ReadLock(ReadLock&& other) noexcept
    : file_(std::move(other.file_)) {}

fsDirectoryReadWriteLock::ReadLock& fsDirectoryReadWriteLock::ReadLock::operator=(
    ReadLock&& other) noexcept {
  if (this != &other) file_ = std::move(other.file_);  // the old file unlocks as it goes
  return *this;
}

bool fsDirectoryReadWriteLock::ReadLock::tryAcquire(bool) {
  return file_ && file_->trySet(fsLockFile::Mode::read);
}

bool fsDirectoryReadWriteLock::ReadLock::acquire(bool) {
  return file_ && file_->set(fsLockFile::Mode::read);
}

bool fsDirectoryReadWriteLock::ReadLock::isAcquired() const { return file_ && file_->held(); }

void fsDirectoryReadWriteLock::ReadLock::release() {
  if (file_) file_->unset();
}

bool fsDirectoryReadWriteLock::WriteLock::tryAcquire(bool) {
  return file_ && file_->trySet(fsLockFile::Mode::write);
}

void fsDirectoryReadWriteLock::WriteLock::release() {
  if (file_) file_->unset();
}

fsDirectoryReadWriteLock::ReadLock fsDirectoryReadWriteLock::WriteLock::downgrade() {
  if (!file_ || !file_->held()) throw fsFileAccessError("downgrade of a write lock not held");
  // Converting the held lock in place is atomic: no other description can
  // take a write lock between the two modes.
  file_->trySet(fsLockFile::Mode::read);
  std::unique_ptr<fsLockFile> held = std::move(file_);
  file_ = held->sibling();
  return ReadLock(std::move(held));
}
