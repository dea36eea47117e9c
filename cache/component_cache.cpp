#include "cache/component_cache.h"

#include <fstream>
#include <functional>

#include "archive/preference_folders.h"
#include "cache/cache_eviction.h"
#include "cache/cache_location.h"
#include "cache/cache_log.h"
#include "cache/cache_names.h"
#include "cache/cache_numbers.h"
#include "cache/cache_paths.h"
#include "cache/cache_test_point.h"
#include "cache/component_cache_index.h"
#include "cache/component_entry_updater.h"
#include "cache/component_folder.h"
#include "cache/scoped_directory_lock.h"
#include "cache/update_last_used.h"
#include "fsvc/cleanup_guard.h"
#include "fsvc/directory_read_write_lock.h"
#include "fsvc/errors.h"
#include "fsvc/file_system.h"
#include "fsvc/path_tests.h"
#include "fsvc/remove_tree.h"
#include "pkaarchiver/make_dir.h"

namespace {

const char kIndexFile[] = ".qob_cache_index";
const char kMaxSizeFile[] = ".max_size";

// The root the user named stays as it is (or is made as any folder would
// be), but the cache folder in it holds code that runs: only its user may
// write there, and nobody else needs to look in.
void makeCacheFolder(const fsPathString& folder) {
  const std::string posix = zanCacheSystemPath(folder);
  const std::size_t slash = posix.find_last_of('/');
  if (slash != std::string::npos && slash > 0) pkaMakeDir(posix.substr(0, slash).c_str());
  zanMakePrivateFolder(posix);
}

}  // namespace

zanComponentCache::zanComponentCache(const char* cacheDir, std::uint64_t sizeLimit)
    : root_(cacheDir), rootLock_(root_.str(), "", fsGetDefaultFSImp()), sizeLimit_(sizeLimit) {
  zanCacheLog << "Creating QOB Cache at location: " << root_.c_str() << std::endl;
  makeCacheFolder(root_);
  const std::string maxSize = zanCacheSystemPath(root_ / kMaxSizeFile);
  std::ifstream in(maxSize);
  if (!in) {
    zanCacheLog << ".max_size not found.  Using default size of " << sizeLimit_ << " bytes."
                << std::endl;
    std::ofstream out(maxSize);
    if (!out) {
      zanCacheLog << "Creation of .max_size failed! (no file written)" << std::endl;
      return;
    }
    out << sizeLimit_;
    return;
  }
  zanCacheLog << ".max_size found... ";
  std::string text;
  std::getline(in, text, '\0');
  zanParseCacheSize(text, sizeLimit_);  // unreadable: the caller's limit stays
  zanCacheLog << "contents read. Cache max size set to " << sizeLimit_ << std::endl;
}

zanComponentCache::~zanComponentCache() = default;

bool zanComponentCache::rootLockHeld() const { return rootLock_.holdCount() != 0; }

std::shared_ptr<zanComponentCacheIndex> zanComponentCache::openIndex() const {
  auto index = std::make_shared<zanComponentCacheIndex>(root_ / kIndexFile);
  index->removeLeftoverTemporaries();
  return index;
}

std::shared_ptr<zanExtractedComponent> zanComponentCache::getComponent(
    const std::shared_ptr<zanComponentCache>& cache, const std::string& key,
    const zanExtractor& extractor) {
  try {
    return cache->access(cache, key, extractor);
  } catch (const fsPermissionDenied& e) {
    zanCacheLog << "caught fsPermissionDenied exception: " << e.what() << "; re-throwing..."
                << std::endl;
  } catch (const fsFileAccessError& e) {
    zanCacheLog << "caught fsFileAccessError exception: " << e.what() << "; re-throwing..."
                << std::endl;
  } catch (const fsNoSuchDirectory& e) {
    zanCacheLog << "caught fsNoSuchDirectory exception: " << e.what() << "; re-throwing..."
                << std::endl;
  }
  throw zanCacheExtractionError();
}

std::shared_ptr<zanExtractedComponent> zanComponentCache::access(
    const std::shared_ptr<zanComponentCache>& self, const std::string& key,
    const zanExtractor& extractor) {
  zanCacheLog << "QOB cache extracting component: " << key << std::endl;
  if (!zanIsSafeCacheName(key)) {
    zanCacheLog << "ERROR: the component key is not a plain name: " << key << std::endl;
    throw zanCacheExtractionError();
  }
  // Declared before the mutex, so that a result dropped by an exception runs
  // its release-time update only after the mutex is free again.
  std::shared_ptr<zanExtractedComponent> result;
  std::lock_guard<std::timed_mutex> hold(mutex_);

  const auto live = live_.find(key);
  if (live != live_.end()) {
    if ((result = live->second.lock())) {
      zanCacheLog << "Returning cached component reference." << std::endl;
      return result;
    }
  }

  zanCacheLog << "Acquiring QOB cache root-level directory lock...";
  const zanScopedDirectoryLock rootHold(rootLock_);
  zanCacheLog << " acquire succeeded." << std::endl;

  std::shared_ptr<zanComponentCacheIndex> index = openIndex();
  std::uint64_t bytes = 0;
  {
    ComponentEntryUpdater updater(index, key, true);
    const fsPathString dir = root_ / updater.entry().dir;
    zanCacheLog << "QOB cache: extractDir is " << dir.c_str() << std::endl;

    bool extract = true;
    if (fsIsDirectory(dir.c_str())) {
      zanCacheLog << "Checking for creation timestamp..." << std::endl;
      if (zanComponentFolderStamped(dir)) {
        zanCacheLog << "Timestamp is valid." << std::endl;
        extract = false;
      } else {
        zanCacheLog << "Timestamp is invalid.  Attempting to re-extract the component..."
                    << std::endl;
        zanCacheLog << "Removing old directory" << std::endl;
        // Only under its write lock: a process may still run from it.
        fsDirectoryReadWriteLock stale(dir.c_str(), fsGetDefaultFSImp());
        auto staleWrite = stale.getWriteLock();
        if (!staleWrite.tryAcquire(false)) {
          zanCacheLog << "ERROR: the invalid component directory is in use: " << dir.c_str()
                      << std::endl;
          throw zanCacheExtractionError();
        }
        if (!fsRemoveRF(dir.c_str())) {
          zanCacheLog << "Failed to remove possibly corrupt component directory: "
                      << dir.c_str() << std::endl;
          throw zanCacheExtractionError();
        }
      }
    }

    fsDirectoryReadWriteLock dirLock(dir.c_str(), fsGetDefaultFSImp());
    auto readLock = dirLock.getReadLock();
    if (!extract) {
      bytes = updater.entry().bytes_used;
      zanCacheLog << "Acquiring component-level directory READ lock..." << std::endl;
      readLock.acquire(false);
      zanCacheLog << " acquire succeeded." << std::endl;
    } else {
      zanCacheLog << std::endl;
      zanCacheLog << "Adding component " << key << " to the cache." << std::endl;
      doMaintenance(index);
      zanCacheLog << "Creating component directory: " << dir.c_str() << std::endl;
      pkaMakeDir(dir.c_str());
      zanCacheTestPoint("component folder made");
      auto writeLock = dirLock.getWriteLock();
      zanCacheLog << "Acquiring component directory WRITE lock... ";
      fsCleanupFunctionGuard removeOnFailure([dir] { fsRemoveRF(dir.c_str()); });
      try {
        if (!writeLock.tryAcquire(false)) {
          zanCacheLog << "ERROR: acquire WRITE lock failed!" << std::endl;
          throw zanCacheExtractionError();
        }
        zanCacheLog << "acquire succeeded." << std::endl;
        zanCacheLog << "Extracting component... ";
        bool stamped = false;
        try {
          bytes = extractor(dir.c_str());
          zanCacheTestPoint("component extracted");
          zanCacheLog << "Component extracted to cache.  Writing creation timestamp..."
                      << std::endl;
          stamped = zanStampComponentFolder(dir);
          zanCacheLog << (stamped ? "Timestamp successfully created."
                                  : "Timestamp creation failed.")
                      << std::endl;
        } catch (const zanExtractorError&) {
          zanCacheLog << "ERROR: extractTo failed" << std::endl;
        }
        if (!stamped) {
          zanCacheLog << "Failed to completely extract component!" << std::endl;
          throw zanCacheExtractionError();
        }
        zanCacheTestPoint("component stamped");
        zanCacheLog << "done." << std::endl;
        zanCacheLog << "Downgrading WRITE lock to READ lock... ";
        readLock = writeLock.downgrade();
        zanCacheLog << "downgrade successful." << std::endl;
        removeOnFailure.disarm();
      } catch (const fsNoSuchDirectory&) {
        zanCacheLog << "ERROR: failed to create component directory" << std::endl;
        throw zanCacheExtractionError();
      }
      updater.entry().bytes_used = bytes;
    }

    updater.entry().last_used = zanCacheNow();
    updater.setChanged();

    if (!readLock.isAcquired()) {
      zanCacheLog << "ERROR: READ lock not acquired!" << std::endl;
      throw zanCacheExtractionError();
    }
    const zanUpdateComponentLastUsedAndDoMaintenance onRelease(self, key);
    result = std::make_shared<zanExtractedComponent>(dir, zanGetComponentPrefDir(dir),
                                                     key.c_str(), bytes,
                                                     std::function<void()>(onRelease), true);
    live_[key] = result;
    zanCacheLog << "Component " << key << " has successfully been accessed from the cache."
                << std::endl;
    // The component holds its own read lock by now, so the call's may go.
    readLock.release();
  }
  doMaintenance(index);
  index.reset();
  return result;
}

bool zanComponentCache::doMaintenance(const std::shared_ptr<zanComponentCacheIndex>& index) {
  zanCacheLog << "QOB Cache: performing maintenance..." << std::endl;
  if (!rootLockHeld()) {
    zanCacheLog << "Cache directory lock is not acquired!  (aborting...)" << std::endl;
    return false;
  }
  const std::uint64_t total = index->totalBytesUsed();
  zanCacheLog << "Processing cached components... " << std::endl;
  const auto attempt = [this](const zanCacheIndexEntry& entry) {
    const fsPathString dir = root_ / entry.dir;
    zanCacheLog << "Processing component " << entry.name << std::endl;
    try {
      fsDirectoryReadWriteLock dirLock(dir.c_str(), fsGetDefaultFSImp());
      auto writeLock = dirLock.getWriteLock();
      zanCacheLog << "Attempting to delete component " << entry.name << "... ";
      if (!writeLock.tryAcquire(false)) {
        zanCacheLog << "could not acquire WRITE lock; delete FAILED" << std::endl;
        return zanEvictionOutcome::refused;
      }
      // Removed while the write lock is still held: nobody can start using
      // a folder that is half gone.
      const bool removed = zanRemoveComponentFolder(dir);
      try {
        writeLock.release();
      } catch (const fsNoSuchDirectory&) {
      }
      if (!removed) return zanEvictionOutcome::kept;
      zanCacheLog << entry.name << " removed successfully." << std::endl;
      return zanEvictionOutcome::removed;
    } catch (const fsNoSuchDirectory&) {
      zanCacheLog << "Component not found: " << entry.name << "; removing from index"
                  << std::endl;
      return zanEvictionOutcome::missing;
    } catch (const fsPermissionDenied& e) {
      // A folder we may not lock is someone else's business: leave it.
      zanCacheLog << "could not acquire WRITE lock (" << e.what() << "); delete FAILED"
                  << std::endl;
      return zanEvictionOutcome::refused;
    }
  };
  // Under the limit the walk would stop at once: the views it needs are
  // not built for nothing.
  if (total > sizeLimit_) zanEvictLeastRecentlyUsed(index->entries(), total, sizeLimit_, attempt);
  zanCacheLog << "Done with cache maintenance." << std::endl;
  return true;
}

void zanComponentCache::dropEntryWithoutStamp(const std::shared_ptr<zanComponentCacheIndex>& index,
                                              const std::string& key) {
  const std::optional<zanCacheIndexEntry> entry = index->find(key);
  if (!entry || !zanIsSafeCacheName(entry->dir)) return;
  const fsPathString dir = root_ / entry->dir;
  // A folder whose stamp went (a removal cut short, a hand) holds no
  // component; it goes unless someone still runs from it.
  if (zanComponentFolderStamped(dir) || !zanRemoveDebrisFolder(dir)) return;
  zanCacheLog << "Found an entry in the index that no longer exists in the cache." << std::endl;
  index->erase(key);
}

bool zanComponentCache::updateLastUsed(const std::shared_ptr<zanComponentCacheIndex>& index,
                                       const std::string& key) {
  zanCacheLog << "QOB Cache: updating .last_used file (LRU component: " << key << ") "
              << "(checking for cache root-level directory lock... ";
  if (!rootLockHeld()) {
    zanCacheLog << std::endl;
    zanCacheLog << "Cache directory lock is not acquired!  (aborting...)" << std::endl;
    return false;
  }
  zanCacheLog << "done) ";
  try {
    index->updateLastUsed(key);
  } catch (const zanComponentCacheIndex::component_not_found&) {
    zanCacheLog << "caught zanComponentCacheIndex::component_not_found exception "
                << "while trying to update the last_used time for " << key << std::endl;
    return false;
  }
  zanCacheLog << "done." << std::endl;
  return true;
}

std::shared_ptr<zanComponentCache> getComponentCache() {
  if (zanProcessComponentCache) return zanProcessComponentCache;
  const std::uint64_t limit = zanCacheSizeFromEnvironment();
  if (!zanCacheRootUsable()) return nullptr;
  zanProcessComponentCache =
      std::make_shared<zanComponentCache>(zanGetComponentCacheDir().c_str(), limit);
  return zanProcessComponentCache;
}
