#include "fsvc/lock_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "fsvc/errors.h"
#include "fsvc/file_system.h"
#include "win/ofd_lock.h"

fsLockFile::fsLockFile(std::shared_ptr<fsAbstractFS> fs, std::string directory, std::string name)
    : fs_(std::move(fs)), directory_(std::move(directory)), name_(std::move(name)) {}

fsLockFile::~fsLockFile() { unset(); }

std::unique_ptr<fsLockFile> fsLockFile::sibling() const {
  return std::make_unique<fsLockFile>(fs_, directory_, name_);
}

void fsLockFile::open() {
  if (fd_ < 0) fd_ = fs_->openLockFile(directory_, name_);
}

// A descriptor that was opened only for this attempt is closed again when the
// attempt fails, so that nothing stays open while no lock is held.
bool fsLockFile::apply(Mode mode, bool wait) {
  const bool wasOpen = fd_ >= 0;
  open();
  const int err = winSetOfdLock(fd_, mode == Mode::write, wait);
  if (err == 0) return true;
  if (!wasOpen) {
    ::close(fd_);
    fd_ = -1;
  }
  if (err == EAGAIN || err == EACCES) return false;
  throw fsFileAccessError(directory_ + "\\" + name_ + ": " + std::strerror(err));
}

bool fsLockFile::trySet(Mode mode) { return apply(mode, false); }

bool fsLockFile::set(Mode mode) { return apply(mode, true); }

bool fsLockFile::setWithin(Mode mode, std::chrono::microseconds longestWait) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + longestWait;
  auto pause = std::chrono::microseconds(500);
  for (;;) {
    if (trySet(mode)) return true;
    const auto now = Clock::now();
    if (now >= deadline) return false;
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - now);
    std::this_thread::sleep_for(pause < left ? pause : left);
    if (pause < std::chrono::milliseconds(50)) pause *= 2;
  }
}

void fsLockFile::unset() {
  if (fd_ < 0) return;
  winUnlockAndClose(fd_);
  fd_ = -1;
}
