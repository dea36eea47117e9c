#include "archive/named_directory_extraction.h"

#include <dirent.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "archive/named_directory_staging.h"
#include "archive/path_piece.h"
#include "archive/preference_folders.h"
#include "core/active_print_handler.h"
#include "core/message_ids.h"
#include "core/warning_ids.h"
#include "core/warning_issuer.h"
#include "fsvc/directory_exclusive_lock.h"
#include "fsvc/errors.h"
#include "fsvc/file_system.h"
#include "fsvc/path_tests.h"
#include "paths/path_components.h"
#include "paths/path_functions.h"
#include "paths/tree_walks.h"
#include "pkaarchiver/make_dir.h"
#include "win/posix_path.h"
#include "zanqob/messages.h"

namespace {

constexpr std::size_t kShortNameLength = 12;

bool isPrivate(const fsPathChars& component) { return component == fsPathChars("private"); }

bool hasMethodComponent(const fsPathString& target) {
  for (auto it = target.firstComponent(); !it.atEnd(); ++it) {
    const fsPathChars component = *it;
    if (!component.empty() && component[0] == '@') return true;
  }
  return false;
}

bool lastIsPrivate(const fsPathString& target) {
  auto it = target.lastComponent();
  return !it.atEnd() && isPrivate(*it);
}

bool parentIsPrivate(const fsPathString& target) {
  auto it = target.lastComponent();
  if (it.atEnd()) return false;
  ++it;
  return !it.atEnd() && isPrivate(*it);
}

// The folder on which the lock is taken: the target's text before its last
// separator; the root itself for a target directly below a root; the
// current directory ("") for a bare name.
std::string lockDirectoryOf(const std::string& target) {
  std::string text = target;
  const std::size_t root = fsPathRootLength(text.c_str());
  while (text.size() > root && text.back() == '\\') text.pop_back();
  const std::size_t slash = text.rfind('\\');
  if (slash == std::string::npos) return "";
  if (slash < root) return text.substr(0, root);
  return text.substr(0, slash);
}

// The exclusive lock on the target's parent, as far as it can be had.
// Extraction goes on whatever happens here; the warnings tell what did.
class ParentLock {
 public:
  explicit ParentLock(const std::string& target, const zanPrintFunction& writer) {
    if (std::getenv("QOB_INHIBIT_PKA_LOCK")) return;
    try {
      const std::string parent = lockDirectoryOf(target);
      lock_ = std::make_unique<fsDirectoryExclusiveLock>(parent, "", fsGetDefaultFSImp());
      try {
        take(parent, writer);
      } catch (const fsPermissionDenied&) {
      } catch (const fsFileAccessError&) {
        zanIssueCatalogWarning(writer, zanWarningExtractNotExclusive,
                               ZANQOB_PKA_EXTRACT_NOT_EXCLUSIVE_FIO_ERR);
      }
      active_ = true;
    } catch (const fsPermissionDenied&) {
    } catch (...) {
      zanIssueCatalogWarning(writer, zanWarningExtractNotExclusive, ZANQOB_PKA_EXTRACT_NOT_EXCLUSIVE);
    }
  }
  ~ParentLock() {
    if (active_) {
      try {
        lock_->release();
      } catch (...) {
      }
    }
  }
  ParentLock(const ParentLock&) = delete;
  ParentLock& operator=(const ParentLock&) = delete;

  // True only while this process holds the lock.
  bool held() const { return lock_ && lock_->holdCount() > 0; }

 private:
  void take(const std::string& parent, const zanPrintFunction& writer) {
    bool taken = false;
    try {
      taken = lock_->tryAcquire(false);
    } catch (const fsNoSuchDirectory&) {
      pkaMakeDir(parent.c_str());
    }
    if (!taken) {
      try {
        taken = lock_->acquire(zanNamedDirectoryLockWait, false);
        if (!taken) {
          zanIssueCatalogWarning(writer, zanWarningPkaLockWaitTimedOut,
                                 ZANQOB_PKA_LOCK_WAIT_TIMED_OUT);
        }
      } catch (const fsNoSuchDirectory&) {
      }
    }
    if (!taken) {
      zanIssueCatalogWarning(writer, zanWarningExtractNotExclusive, ZANQOB_PKA_EXTRACT_NOT_EXCLUSIVE);
    }
  }

  std::unique_ptr<fsDirectoryExclusiveLock> lock_;
  bool active_ = false;
};

bool isDirectory(const fsPathString& path) { return fsIsDirectory(path.c_str()); }

// Signs that an earlier extraction of this component made the target: its
// preference folder, or a component-keyed entry.
bool showsEarlierExtraction(const fsPathString& target, const char* name) {
  if (isDirectory(zanGetComponentPrefDir(target))) return true;
  const std::string text = target.str();
  if (!zanFindKeyedEntry(text, name).empty()) return true;
  if (std::strlen(name) > kShortNameLength) {
    const std::string shortName(name, kShortNameLength);
    if (!zanFindKeyedEntry(text, shortName.c_str()).empty()) return true;
  }
  return false;
}

bool isEmptyDirectory(const fsPathString& target) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(winToPosixPath(target.str()).c_str()), ::closedir);
  if (!dir) return false;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) return false;
  }
  return true;
}

// Clears the target for a new extraction: the old one is moved aside,
// to be removed once the fresh one is in place, or removed in place when it
// cannot be moved.  False when it is a folder that no extraction of this
// component made.
bool clearTarget(const fsPathString& target, const char* name, const char* uuid,
                 std::unique_ptr<zanSetAsideDirectory>& aside) {
  if (!isEmptyDirectory(target) && !showsEarlierExtraction(target, name)) {
    zanPrintErrorMsg(ZANQOB_ARCHIVE_REMOVAL_FAILED, target.c_str());
    zanPrintErrorMsg(ZANQOB_DELETE_RERUN);
    return false;
  }
  aside = std::make_unique<zanSetAsideDirectory>(target.str());
  const fsPathString old = aside->made() ? fsPathString(aside->path().c_str()) : target;
  if (std::strlen(name) > kShortNameLength) {
    const std::string shortName(name, kShortNameLength);
    zanRemoveStaleExtraction(old, shortName.c_str(), uuid);
  }
  zanRemoveStaleExtraction(old, name, uuid);
  if (!aside->made() && !zanRemoveDirectoryTree(target.str(), true)) {
    zanPrintErrorMsg(ZANQOB_ARCHIVE_REMOVAL_FAILED, target.c_str());
  }
  return true;
}

// Extracts into a staging sibling and renames it into place.
bool extractIntoPlace(zanExtractor& extractor, std::uint64_t& size, const fsPathString& target,
                      const fsPathString& finished, const zanPrintFunction& writer) {
  const std::string targetText = target.str();
  zanStagingDirectory staging(targetText);
  if (!staging.made()) {
    zanPrintErrorMsg(ZANQOB_COULD_NOT_CREATE_DIR, target.c_str());
    return false;
  }
  zanIssueCatalogWarning(writer, zanWarningExtract, ZANQOB_COMPONENT_ROOT_DOESNT_EXIST);
  try {
    size = extractor(staging.path().c_str());
  } catch (const zanExtractorError&) {
    zanIssueCatalogWarning(writer, zanWarningExtract, ZANQOB_ERROR_INITIALIZING_PKA);
    return false;
  }
  if (!staging.moveTo(targetText)) {
    // Without the lock another process may have put the same extraction
    // in place first.
    if (!isDirectory(finished)) {
      zanPrintErrorMsg(ZANQOB_COULD_NOT_CREATE_DIR, target.c_str());
      return false;
    }
  }
  zanIssueCatalogWarning(writer, zanWarningExtract, ZANQOB_PKA_EXTRACT_DONE);
  return true;
}

}  // namespace

bool extractToDirectoryLocked(zanExtractor extractor, std::uint64_t& size, fsPathString target,
                              const char* uuid, const char* name) {
  if (hasMethodComponent(target)) {
    zanPrintErrorMsg(ZANQOB_PKA_IN_METHOD_DIR);
    return false;
  }
  if (lastIsPrivate(target)) {
    zanPrintErrorMsg(ZANQOB_PKA_IN_PRIVATE_DIR);
    return false;
  }
  if (!zanCheckComponentKey("component UUID", uuid) ||
      !zanCheckComponentKey("component name", name)) {
    // Both name folders below the target and the preference directory.
    zanPrintErrorMsg(ZANQOB_ERROR_INITIALIZING_PKA);
    return false;
  }
  const zanPrintFunction writer = zanGetActivePrintHandler();
  ParentLock lock(target.str(), writer);
  if (lock.held()) zanStagingDirectory::removeLeftovers(target.str());
  const fsPathString finished = target / uuid;
  // Declared after the lock: the old extraction goes while it is still held.
  std::unique_ptr<zanSetAsideDirectory> aside;
  if (isDirectory(target)) {
    if (isDirectory(finished)) return true;
    if (!clearTarget(target, name, uuid, aside)) return false;
  }
  return extractIntoPlace(extractor, size, target, finished, writer);
}

std::shared_ptr<zanExtractedComponent> locateComponentInDirectory(zanExtractor extractor,
                                                                  fsPathString target,
                                                                  const char* uuid,
                                                                  const char* name) {
  if (parentIsPrivate(target)) {
    zanPrintErrorMsg(ZANQOB_PKA_IN_PRIVATE_DIR);
    throw zanDirectoryExtractionError();
  }
  std::uint64_t size = 0;
  if (!extractToDirectoryLocked(extractor, size, target, uuid, name)) {
    throw zanDirectoryExtractionError();
  }
  const fsPathString archivePath = zanEnsurePkaExtension(fsPathString(name));
  if (!zanCopyPrefDirIfNewer(uuid, archivePath.str(), target, name)) {
    zanPrintErrorMsg(ZANQOB_ERROR_INITIALIZING_PREFS);
    throw zanDirectoryExtractionError();
  }
  try {
    return std::make_shared<zanExtractedComponent>(target, zanGetUserPrefSubdir(uuid), uuid, size,
                                                   false);
  } catch (const fsPermissionDenied&) {
    throw zanDirectoryExtractionError();
  }
}

zanComponentLocator makeDirectoryLocator(
    const zanExtractor& extractor, const fsPathString& target, const zan_component_data* record) {
  const char* uuid = record ? record->component_uuid : nullptr;
  const char* name = record ? record->component_name : nullptr;
  return [extractor, target, uuid, name] {
    return locateComponentInDirectory(extractor, target, uuid, name);
  };
}
