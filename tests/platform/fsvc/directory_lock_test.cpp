// Cross-process behaviour of the directory locks, with forked children.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>

#include <atomic>
#include <chrono>

#include "fsvc/directory_exclusive_lock.h"
#include "fsvc/directory_read_write_lock.h"
#include "fsvc/errors.h"
#include "fsvc/file_system.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using zantest::Pipe;
using zantest::runChild;
using zantest::TempDir;
using zantest::waitChild;
using Clock = std::chrono::steady_clock;

TEST(DirectoryExclusiveLock, HeldInOneProcessBlocksAnotherUntilReleased) {
  TempDir dir;
  fsDirectoryExclusiveLock lock(dir.sys(), "", fsGetDefaultFSImp());
  ASSERT_TRUE(lock.tryAcquire(false));
  Pipe fromChild;
  const pid_t child = runChild([&] {
    fsDirectoryExclusiveLock other(dir.sys(), "", fsGetDefaultFSImp());
    if (other.tryAcquire(false)) return 1;
    fromChild.send('T');
    if (!other.acquire(false)) return 2;  // blocks until the parent lets go
    fromChild.send('A');
    return 0;
  });
  ASSERT_EQ(fromChild.receive(5000), 'T');
  EXPECT_EQ(fromChild.receive(300), 0) << "the child got the lock while it was held";
  lock.release();
  EXPECT_EQ(fromChild.receive(5000), 'A');
  EXPECT_EQ(waitChild(child), 0);
}

TEST(DirectoryExclusiveLock, TimedAcquireReturnsFalseOnTimeOut) {
  TempDir dir;
  Pipe fromChild, toChild;
  const pid_t child = runChild([&] {
    fsDirectoryExclusiveLock held(dir.sys(), "", fsGetDefaultFSImp());
    if (!held.tryAcquire(false)) return 1;
    fromChild.send('H');
    toChild.receive(10000);
    return 0;
  });
  ASSERT_EQ(fromChild.receive(5000), 'H');
  fsDirectoryExclusiveLock lock(dir.sys(), "", fsGetDefaultFSImp());
  const auto start = Clock::now();
  EXPECT_FALSE(lock.acquire(200ms, false));
  const auto waited = Clock::now() - start;
  EXPECT_GE(waited, 200ms);
  EXPECT_LT(waited, 3s);
  EXPECT_EQ(lock.holdCount(), 0);
  toChild.send('D');
  EXPECT_EQ(waitChild(child), 0);
  EXPECT_TRUE(lock.acquire(5s, false));
  EXPECT_NE(lock.holdCount(), 0);
}

TEST(DirectoryExclusiveLock, KilledHolderFreesItsLock) {
  TempDir dir;
  Pipe fromChild;
  const pid_t child = runChild([&] {
    fsDirectoryExclusiveLock held(dir.sys(), "", fsGetDefaultFSImp());
    fsDirectoryReadWriteLock rw(dir.sys(), fsGetDefaultFSImp());
    auto read = rw.getReadLock();
    if (!held.tryAcquire(false) || !read.tryAcquire(false)) return 1;
    fromChild.send('H');
    for (;;) ::pause();
  });
  ASSERT_EQ(fromChild.receive(5000), 'H');
  fsDirectoryExclusiveLock lock(dir.sys(), "", fsGetDefaultFSImp());
  fsDirectoryReadWriteLock rw(dir.sys(), fsGetDefaultFSImp());
  auto write = rw.getWriteLock();
  EXPECT_FALSE(lock.tryAcquire(false));
  EXPECT_FALSE(write.tryAcquire(false));
  ::kill(child, SIGKILL);
  EXPECT_EQ(waitChild(child), -1);
  EXPECT_TRUE(lock.tryAcquire(false));
  EXPECT_TRUE(write.tryAcquire(false));
}

TEST(DirectoryExclusiveLock, CountsHoldsAndConflictsWithinOneProcess) {
  TempDir dir;
  fsDirectoryExclusiveLock lock(dir.sys(), "", fsGetDefaultFSImp());
  fsDirectoryExclusiveLock other(dir.sys(), "", fsGetDefaultFSImp());
  fsDirectoryExclusiveLock named(dir.sys(), "index", fsGetDefaultFSImp());
  lock.lock();
  EXPECT_TRUE(lock.noRefresh().acquire(true));
  EXPECT_EQ(lock.holdCount(), 2);
  EXPECT_FALSE(other.tryAcquire(false));
  EXPECT_TRUE(named.tryAcquire(false)) << "a named lock is a lock of its own";
  lock.unlock();
  EXPECT_EQ(lock.holdCount(), 1);
  EXPECT_FALSE(other.tryAcquire(false));
  lock.release();
  EXPECT_EQ(lock.holdCount(), 0);
  lock.release();  // nothing held: nothing happens
  EXPECT_TRUE(other.tryAcquire(false));
  EXPECT_FALSE(lock.tryAcquire(false));
  other.release(true);
  EXPECT_TRUE(lock.tryAcquire(false));
}

TEST(DirectoryReadWriteLock, WriteIsRefusedWhileAnyReadLockIsHeld) {
  TempDir dir;
  fsDirectoryReadWriteLock rw(dir.sys(), fsGetDefaultFSImp());
  auto read = rw.getReadLock();
  auto secondRead = rw.getReadLock();
  auto write = rw.getWriteLock();
  ASSERT_TRUE(read.tryAcquire(false));
  EXPECT_TRUE(secondRead.acquire(false)) << "read locks of one process coexist";
  EXPECT_FALSE(write.tryAcquire(false)) << "this process's own read lock blocks a writer";
  secondRead.release();
  EXPECT_FALSE(write.tryAcquire(false));

  const pid_t child = runChild([&] {
    fsDirectoryReadWriteLock theirs(dir.sys(), fsGetDefaultFSImp());
    auto w = theirs.getWriteLock();
    auto r = theirs.getReadLock();
    if (w.tryAcquire(false)) return 1;
    if (!r.tryAcquire(false)) return 2;
    return 0;
  });
  EXPECT_EQ(waitChild(child), 0);

  read.release();
  EXPECT_FALSE(read.isAcquired());
  ASSERT_TRUE(write.tryAcquire(false));
  const pid_t reader = runChild([&] {
    fsDirectoryReadWriteLock theirs(dir.sys(), fsGetDefaultFSImp());
    auto r = theirs.getReadLock();
    return r.tryAcquire(false) ? 1 : 0;
  });
  EXPECT_EQ(waitChild(reader), 0) << "a write lock keeps readers out";
}

// The parent downgrades over and over while a child keeps trying to write.
// A shared flag is up only while the parent holds some lock, so a child that
// gets the write lock while the flag is up has come in between the two modes.
TEST(DirectoryReadWriteLock, DowngradeKeepsTheDirectoryLockedThroughout) {
  TempDir dir;
  auto shared = static_cast<std::atomic<int>*>(::mmap(nullptr, 2 * sizeof(std::atomic<int>),
                                                       PROT_READ | PROT_WRITE,
                                                       MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(shared, MAP_FAILED);
  std::atomic<int>& parentHolds = shared[0];
  std::atomic<int>& stop = shared[1];
  parentHolds = 0;
  stop = 0;
  const pid_t child = runChild([&] {
    fsDirectoryReadWriteLock theirs(dir.sys(), fsGetDefaultFSImp());
    auto w = theirs.getWriteLock();
    int between = 0;
    while (!stop.load()) {
      if (w.tryAcquire(false)) {
        if (parentHolds.load()) ++between;
        w.release();
      }
    }
    return between == 0 ? 0 : 1;
  });
  fsDirectoryReadWriteLock rw(dir.sys(), fsGetDefaultFSImp());
  int downgrades = 0;
  const auto end = Clock::now() + 700ms;
  while (Clock::now() < end) {
    auto write = rw.getWriteLock();
    if (!write.tryAcquire(false)) continue;
    parentHolds = 1;
    fsDirectoryReadWriteLock::ReadLock read = write.downgrade();
    if (!read.isAcquired()) break;
    ++downgrades;
    parentHolds = 0;
    read.release();
  }
  stop = 1;
  EXPECT_EQ(waitChild(child), 0) << "a writer got in during a downgrade";
  EXPECT_GT(downgrades, 50);
  ::munmap(shared, 2 * sizeof(std::atomic<int>));
}

TEST(DirectoryReadWriteLock, DowngradedLockAdmitsReadersAndTakesOverByAssignment) {
  TempDir dir;
  fsDirectoryReadWriteLock rw(dir.sys(), fsGetDefaultFSImp());
  auto write = rw.getWriteLock();
  auto read = rw.getReadLock();
  EXPECT_THROW(write.downgrade(), fsFileAccessError);
  ASSERT_TRUE(write.tryAcquire(false));
  read = write.downgrade();
  EXPECT_TRUE(read.isAcquired());
  const pid_t reader = runChild([&] {
    fsDirectoryReadWriteLock theirs(dir.sys(), fsGetDefaultFSImp());
    auto r = theirs.getReadLock();
    auto w = theirs.getWriteLock();
    return r.tryAcquire(false) && !w.tryAcquire(false) ? 0 : 1;
  });
  EXPECT_EQ(waitChild(reader), 0);
  EXPECT_FALSE(write.tryAcquire(false)) << "the downgraded lock is a read lock";
  read.release();
  EXPECT_TRUE(write.tryAcquire(false)) << "the write lock object is usable again";
}

TEST(DirectoryLocks, NeedNoDirectoryUntilTakenAndReportWhyTheyCannotBe) {
  TempDir dir;
  const std::string missing = dir.sys("no\\such");
  fsDirectoryExclusiveLock lock(missing, "", fsGetDefaultFSImp());
  fsDirectoryReadWriteLock rw(missing, fsGetDefaultFSImp());
  auto read = rw.getReadLock();
  auto write = rw.getWriteLock();
  try {
    lock.tryAcquire(false);
    FAIL() << "no exception";
  } catch (const fsNoSuchDirectory& e) {
    EXPECT_EQ(std::string(e.what()), missing);
  }
  EXPECT_THROW(read.acquire(false), fsNoSuchDirectory);
  EXPECT_THROW(write.tryAcquire(false), fsNoSuchDirectory);
  EXPECT_THROW(lock.acquire(10ms, false), fsNoSuchDirectory);

  zantest::writeFile(dir / "file", "x");
  fsDirectoryExclusiveLock onFile(dir.sys("file"), "", fsGetDefaultFSImp());
  EXPECT_THROW(onFile.tryAcquire(false), fsNoSuchDirectory);

  ASSERT_EQ(::symlink("/nonexistent-target", (dir / ".fsvc_rwlock").c_str()), 0);
  fsDirectoryReadWriteLock linked(dir.sys(), fsGetDefaultFSImp());
  auto linkedRead = linked.getReadLock();
  EXPECT_THROW(linkedRead.tryAcquire(false), fsFileAccessError) << "the lock file is never a link";

  if (::geteuid() != 0) {
    ASSERT_EQ(::mkdir((dir / "closed").c_str(), 0500), 0);
    fsDirectoryExclusiveLock denied(dir.sys("closed"), "", fsGetDefaultFSImp());
    EXPECT_THROW(denied.tryAcquire(false), fsPermissionDenied);
  }
}

}  // namespace
