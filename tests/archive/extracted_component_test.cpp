#include "archive/extracted_component.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "fsvc/errors.h"
#include "fsvc/file_system.h"
#include "support/temp_dir.h"

using zantest::TempDir;

namespace {

// True when this process can take the directory's write lock right now,
// which it cannot while any read lock is held, its own included.
bool writeLockFree(const std::string& dir) {
  fsDirectoryReadWriteLock lock(dir, fsGetDefaultFSImp());
  fsDirectoryReadWriteLock::WriteLock write = lock.getWriteLock();
  bool taken = write.tryAcquire(false);
  if (taken) write.release();
  return taken;
}

// A child process that holds the directory's write lock until `release`.
class WriteLockHolder {
 public:
  explicit WriteLockHolder(const std::string& dir) {
    int ready[2], hold[2];
    if (pipe(ready) != 0 || pipe(hold) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(hold[1]);
      fsDirectoryReadWriteLock lock(dir, fsGetDefaultFSImp());
      fsDirectoryReadWriteLock::WriteLock write = lock.getWriteLock();
      char ok = write.tryAcquire(false) ? 'y' : 'n';
      if (::write(ready[1], &ok, 1) != 1) _exit(2);
      char ignored;
      while (::read(hold[0], &ignored, 1) > 0) {
      }
      _exit(0);
    }
    close(ready[1]);
    close(hold[0]);
    holdFd_ = hold[1];
    char ok = 'n';
    if (::read(ready[0], &ok, 1) != 1) ok = 'n';
    close(ready[0]);
    held_ = ok == 'y';
  }
  ~WriteLockHolder() {
    close(holdFd_);
    int status;
    waitpid(pid_, &status, 0);
  }
  bool held() const { return held_; }

 private:
  pid_t pid_;
  int holdFd_;
  bool held_ = false;
};

using Component = std::shared_ptr<zanExtractedComponent>;

}  // namespace

TEST(ExtractedComponent, HoldsTheReadLockUntilTheLastReferenceGoes) {
  TempDir tmp;
  bool ranWithoutLock = false;
  Component component(new zanExtractedComponent(
      tmp.path(), tmp / ".zelcor", "key_0", 42, [&] { ranWithoutLock = writeLockFree(tmp.path()); },
      true));
  EXPECT_TRUE(component->holdsReadLock());
  EXPECT_FALSE(writeLockFree(tmp.path()));
  EXPECT_EQ(component->getComponentDir(), fsPathString(tmp.path()));
  EXPECT_EQ(component->getPrefDir().str(), fsPathString(tmp / ".zelcor").str());
  EXPECT_EQ(component->key(), "key_0");
  EXPECT_EQ(component->size(), 42u);
  Component second = component;
  component.reset();
  EXPECT_FALSE(writeLockFree(tmp.path()));
  second.reset();
  EXPECT_TRUE(ranWithoutLock) << "the action must run after the read lock is given up";
  EXPECT_TRUE(writeLockFree(tmp.path()));
}

TEST(ExtractedComponent, WithoutTheReadLockTheActionStillRuns) {
  TempDir tmp;
  int runs = 0;
  Component component(new zanExtractedComponent(tmp.path(), tmp.path(), "k", 0, [&] { ++runs; }, false));
  EXPECT_FALSE(component->holdsReadLock());
  EXPECT_TRUE(writeLockFree(tmp.path()));
  component.reset();
  EXPECT_EQ(runs, 1);
  // The directory form holds no lock and its action does nothing.
  Component plain(new zanExtractedComponent(tmp.path(), tmp.path(), "k", 0, false));
  EXPECT_TRUE(writeLockFree(tmp.path()));
}

TEST(ExtractedComponent, FailingActionsNeverLeaveTheDestructor) {
  TempDir tmp;
  EXPECT_NO_THROW(Component(new zanExtractedComponent(
      tmp.path(), tmp.path(), "k", 0, [] { throw std::runtime_error("action failed"); }, true)));
  EXPECT_NO_THROW(Component(new zanExtractedComponent(tmp.path(), tmp.path(), "k", 0,
                                                      zanExtractedComponent::ReleaseAction(), true)));
}

TEST(ExtractedComponent, AnotherProcessesWriteLockLeavesItUnlocked) {
  TempDir tmp;
  WriteLockHolder writer(tmp.path());
  ASSERT_TRUE(writer.held());
  Component component(new zanExtractedComponent(tmp.path(), tmp.path(), "k", 0, true));
  EXPECT_FALSE(component->holdsReadLock());
}

TEST(ExtractedComponent, AMissingDirectoryFailsOnlyWhenTheLockIsTried) {
  TempDir tmp;
  EXPECT_THROW(zanExtractedComponent(tmp / "missing", tmp.path(), "k", 0, true), fsNoSuchDirectory);
  EXPECT_NO_THROW(zanExtractedComponent(tmp / "missing", tmp.path(), "k", 0, false));
}
