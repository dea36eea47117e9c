/*
 * Removes and copies whole directory trees. Each level runs std::for_each over a DirectoryIterator
 * with a visitor, which calls itself again for subdirectories and passes a scoped object for the
 * current directory down as the owner. The algorithm returns its copy of the visitor, and that is
 * how the failed flag climbs back up. After a failure the remaining entries are still visited but
 * skipped.
 */
#include "paths/tree_walks.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/boundary.h"
#include "core/message_ids.h"
#include "core/message_printing.h"
#include "paths/directory_iterator.h"
#include "paths/path_error.h"
#include "win/crt.h"
#include "win/owner_access.h"
#include "win/posix_path.h"
#include "win/removal_target.h"
#include "zanqob/file_utilities.h"
#include "zanqob/messages.h"

namespace {

// Following "." or ".." would walk the same directory again or climb out of the tree.
bool isDotEntry(const std::string& name) { return name.empty() || name == "." || name == ".."; }

// Does not follow links, so a link whose target is gone still counts as existing.
bool exists(const std::string& path) {
  struct stat st {};
  return winLstat(path.c_str(), &st) == 0;
}

// Follows links, so the identity is that of the directory reached; a failed stat gives the default
// Identity.
zanCopyTreeVisitor::Identity identityOf(const std::string& path) {
  struct stat st {};
  zanCopyTreeVisitor::Identity id;
  if (winStat(path.c_str(), &st) == 0) id = {st.st_dev, st.st_ino, true};
  return id;
}

// Stats `path` with `call` (winLstat or winStat); a failure is printed with
// `format` and gives false.
bool statOrReport(int (*call)(const char*, struct stat*), const std::string& path,
                  const std::string& format, struct stat& st) {
  if (call(path.c_str(), &st) == 0) return true;
  zanPrintPathError(format.c_str(), path.c_str(), std::strerror(errno));
  return false;
}

void giveOwnerAccess(const std::string& path, const struct stat& st) {
  winGiveOwnerFolderAccess(AT_FDCWD, winToPosixPath(path).c_str(), st);
}

// Reports a subdirectory that exists but cannot be listed.
bool reportListingFailure(const DirectoryIterator& it, const std::string& path, bool report,
                   const std::string& openFormat) {
  // The result does not depend on `report`, which only decides about printing.
  if (!it.listingFailed()) return false;
  if (report) zanPrintPathError(openFormat.c_str(), path.c_str(), it.errorMessage().c_str());
  return true;
}

bool removeTree(const std::string& directory, bool report, const std::string& statFormat,
                const std::string& openFormat) {
  if (!winIsRemovableTarget(directory.c_str())) return false;
  struct stat st {};
  if (winLstat(directory.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    zanScopedRemoval link(directory, report);  // the link goes, what it names stays
    return link.removeNow();
  }
  // Done before the listing and the removals, which may need this access.
  giveOwnerAccess(directory, st);
  // A directory that cannot be listed is reported; whether the walk failed
  // is told by what is left of it.
  DirectoryIterator it(directory);
  if (it.listingFailed() && report) {
    zanPrintErrorMsg(ZANQOB_OPENDIR_ERROR, directory.c_str(), it.errorMessage().c_str());
  }
  zanScopedRemoval scope(directory, report);
  const zanRemoveTreeVisitor walked = std::for_each(
      it, DirectoryIterator(),
      zanRemoveTreeVisitor{directory, false, scope, report, statFormat, openFormat});
  // Copied because removeNow empties the scope's path.
  const std::string path = scope.path();
  // What counts is that the directory is gone: if the removal fails but nothing is there any more,
  // it is taken as removed.
  const bool removed = scope.removeNow() || !exists(path);
  return !walked.failed && removed;
}

}  // namespace

void zanRemoveTreeVisitor::operator()(const std::string& name) {
  if (failed || isDotEntry(name)) return;
  const std::string path = dir + zanRemoveTreeSeparator + name;
  struct stat st {};
  // An entry that cannot be examined does not set failed by itself. If it is still there, its
  // directory is not empty and the removal of that directory fails instead.
  if (!statOrReport(winLstat, path, statFormat, st)) return;
  // The lstat does not follow links, so a link to a directory comes here and is not walked.
  if (!S_ISDIR(st.st_mode)) {
    if (!owner.removeChild(dir, name)) failed = true;
    return;
  }
  giveOwnerAccess(path, st);
  DirectoryIterator it(path);
  // The result is not needed: if entries remain, child.removeNow below fails.
  reportListingFailure(it, path, report, openFormat);
  zanScopedRemoval child(name, owner);
  const zanRemoveTreeVisitor walked = std::for_each(
      it, DirectoryIterator(), zanRemoveTreeVisitor{path, false, child, report, statFormat, openFormat});
  if (walked.failed) failed = true;
  if (!child.removeNow()) failed = true;  // a directory left behind fails the walk
}

void zanCopyTreeVisitor::operator()(const std::string& name) {
  if (failed || isDotEntry(name)) return;
  const std::string path = dir + zanCopyTreeSeparator + name;
  struct stat st {};
  if (!statOrReport(winLstat, path, statFormat, st)) return;
  if (S_ISLNK(st.st_mode)) {
    // The second stat follows the link: one to a file falls through to copyIn like a file, while
    // one to a directory is refused, which also keeps link cycles out of the walk.
    if (!statOrReport(winStat, path, statFormat, st)) return;
    if (S_ISDIR(st.st_mode)) {
      zanPrintPathError(statFormat.c_str(), path.c_str(), "a link to a directory is not followed");
      return;
    }
  } else if (S_ISDIR(st.st_mode)) {
    // Copying c:\a to c:\a\bak meets bak inside the source. Without this test the walk would go on
    // copying the target into itself. Device and inode are compared because the same directory can
    // be spelled in several ways.
    if (target->known && st.st_dev == target->device && st.st_ino == target->inode) return;
    DirectoryIterator it(path);
    if (reportListingFailure(it, path, report, openFormat)) failed = true;
    // Made before the walk, so an empty subdirectory is created in the target too.
    zanScopedTargetDir child(name, owner);
    const zanCopyTreeVisitor walked = std::for_each(
        it, DirectoryIterator(),
        zanCopyTreeVisitor{path, false, child, report, statFormat, openFormat, target});
    if (walked.failed) failed = true;
    return;
  }
  if (!owner.copyIn(dir, name)) failed = true;
}

bool zanRemoveDirectoryTree(const std::string& directory, bool report) {
  return removeTree(directory, report, zanGetMessageText(ZANQOB_CANT_DETERMINE_FILE_SIZE),
                    zanGetMessageText(ZANQOB_OPENDIR_ERROR));
}

bool zanCopyDirectoryTree(const char* source, const char* target, bool overwrite) {
  if (std::strcmp(source, target) == 0) return true;
  DirectoryIterator it(source);
  const std::string statFormat = zanGetMessageText(ZANQOB_CANT_DETERMINE_FILE_TYPE);
  const std::string openFormat = zanGetMessageText(ZANQOB_OPENDIR_ERROR);
  bool good = true;
  if (it.listingFailed()) {
    zanPrintErrorMsg(ZANQOB_OPENDIR_ERROR, source, it.errorMessage().c_str());
    good = false;
  }
  zanScopedTargetDir top(target, overwrite);
  // Must follow the construction of `top`: a target that did not exist before has an identity only
  // once it is made.
  const zanCopyTreeVisitor::Identity targetIdentity = identityOf(target);
  const zanCopyTreeVisitor walked = std::for_each(
      it, DirectoryIterator(),
      zanCopyTreeVisitor{source, false, top, true, statFormat, openFormat, &targetIdentity});
  return good && !walked.failed;
}

extern "C" ZANQOB_API bool zanRemoveDirectory(const char* directory) noexcept {
  if (!directory) return false;
  return zan::guarded(false, [&] {
    // Passes fixed texts where zanRemoveDirectoryTree looks its formats up among the messages.
    return removeTree(directory, false, "Could not determine size of file '%s'. Reason: '%s'",
                      "Could not open directory '%s'. Reason: '%s'");
  });
}
