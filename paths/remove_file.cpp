/*
 * Removes one file or one directory through the Windows calls. The target is checked first, then
 * sorted by an lstat, which does not follow links, into the directory branch with its retries or
 * the file branch with its read-only handling.
 */
#include "paths/remove_file.h"

#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "core/message_ids.h"
#include "fsvc/error_message.h"
#include "win/crt.h"
#include "win/files.h"
#include "win/last_error.h"
#include "win/removal_target.h"
#include "zanqob/messages.h"

namespace {

constexpr int kDirectoryAttempts = 100;

bool removeDirectory(const char* path) {
  for (int attempt = 1;; ++attempt) {
    const bool removed = RemoveDirectoryA(path) != FALSE;
    // Read before the sleep, which could change the thread's last error, and put back afterwards
    // for code that reports the failure. The sleep follows a success too; a directory held through
    // all 100 attempts costs at least a second.
    const DWORD error = GetLastError();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (removed) return true;
    SetLastError(error);
    if ((error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION) ||
        attempt == kDirectoryAttempts) {
      return false;
    }
  }
}

}  // namespace

bool zanRemoveFileOrDirectory(const std::string& path, bool report) {
  const char* p = path.c_str();
  if (!winIsRemovableTarget(p)) return false;
  struct stat st {};
  // When the lstat fails, the path goes to DeleteFileA, whose error then gives the reason.
  const bool isDirectory = winLstat(p, &st) == 0 && S_ISDIR(st.st_mode);
  bool removed = false;
  if (isDirectory) {
    removed = removeDirectory(p);
  } else {
    removed = DeleteFileA(p) != FALSE;
    if (!removed && GetLastError() == ERROR_ACCESS_DENIED) {
      if (!SetFileAttributesA(p, FILE_ATTRIBUTE_NORMAL)) {
        if (report) {
          zanPrintErrorMsg(ZANQOB_RMRF_WRITE_ACCESS_DENIED, p, fsGetWinErrorMessage(fsLastError).c_str());
        }
        return false;
      }
      removed = DeleteFileA(p) != FALSE;
    }
  }
  if (!removed && report) {
    zanPrintErrorMsg(ZANQOB_RMRF_REMOVE_FAILED, p, fsGetWinErrorMessage(fsLastError).c_str());
  }
  return removed;
}
