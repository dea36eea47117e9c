#include <cstring>
#include <string>

#include "core/boundary.h"
#include "core/message_ids.h"
#include "fsvc/path_tests.h"
#include "kit/allocator.h"
#include "qdispatcher/dispatcher.h"
#include "zanqob/instance.h"
#include "zanqob/messages.h"

namespace {

// A NUL-terminated copy from the utility library's allocator.
char* copyName(const char* name, std::size_t length) {
  char* copy = static_cast<char*>(ktCalloc(length + 1, 1));
  if (copy) std::memcpy(copy, name, length);
  return copy;
}

char* copyDirName(qpDir dir) { return copyName(qpGetDirName(dir), qpGetDirNameLen(dir)); }

// The path directories after the current-directory entry, as a zero-filled
// list with room for one more entry than the path counts.  The walk stops
// at that room, whatever the walk itself yields.
char** copyPathDirs(qpPath path) {
  const std::size_t room = qpGetNumDirs(path);
  char** list = static_cast<char**>(ktCalloc(room + 1, sizeof(char*)));
  if (!list) return nullptr;
  std::size_t n = 0;
  for (qpDir d = qpGetNextPathDir(path, qpGetCWD(path)); d != qpGetNullDir() && n < room;
       d = qpGetNextPathDir(path, d)) {
    list[n] = copyDirName(d);
    if (!list[n]) {
      for (std::size_t i = 0; i < n; ++i) ktFree(list[i]);
      ktFree(list);
      return nullptr;
    }
    ++n;
  }
  return list;
}

// The entries up to the first null or empty one that name a directory,
// each followed by ';'.
std::string joinExistingDirs(const char** list) {
  std::string text;
  for (const char** entry = list; *entry && **entry; ++entry) {
    if (fsIsDirectory(*entry)) text.append(*entry).append(";");
  }
  return text;
}

bool swapPath(char*** oldList, char** oldDir, const char** newList, const char* newDir) {
  if (!Qdispatcher::pDMain || !newList) return false;
  qpPath path = Qdispatcher::pDMain->get_path();
  if (!path) return true;
  if (oldDir) {
    *oldDir = copyDirName(qpGetCWD(path));
    if (!*oldDir) return false;
  }
  if (oldList) {
    *oldList = copyPathDirs(path);
    if (!*oldList) return false;
  }
  if (!qpReplacePath(path, joinExistingDirs(newList).c_str())) return false;
  if (newDir && *newDir) {
    if (const char* error = qpSetCWDName(path, newDir)) {
      zanPrintErrorMsg(ZANQOB_SET_DISPATCHER_CWD, newDir, error);
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" ZANQOB_API bool zanSwapPath(char*** oldList, char** oldDir, const char** newList,
                                       const char* newDir) noexcept {
  return zan::guarded(false, [&] { return swapPath(oldList, oldDir, newList, newDir); });
}
