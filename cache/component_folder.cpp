#include "cache/component_folder.h"

#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "cache/cache_log.h"
#include "cache/cache_paths.h"
#include "fsvc/directory_read_write_lock.h"
#include "fsvc/errors.h"
#include "fsvc/file_system.h"
#include "fsvc/remove_tree.h"

namespace {

const char kCreatedStamp[] = ".created.ts";

}  // namespace

bool zanComponentFolderStamped(const fsPathString& dir) {
  std::ifstream in(zanCacheSystemPath(dir / kCreatedStamp));
  return static_cast<bool>(in);
}

bool zanStampComponentFolder(const fsPathString& dir) {
  std::ofstream out(zanCacheSystemPath(dir / kCreatedStamp));
  return static_cast<bool>(out);
}

bool zanRemoveComponentFolder(const fsPathString& dir) {
  if (::unlink(zanCacheSystemPath(dir / kCreatedStamp).c_str()) != 0 && errno != ENOENT)
    return false;
  return fsRemoveRF(dir.c_str());
}

bool zanRemoveDebrisFolder(const fsPathString& dir) {
  try {
    fsDirectoryReadWriteLock lock(dir.c_str(), fsGetDefaultFSImp());
    auto writeLock = lock.getWriteLock();
    if (!writeLock.tryAcquire(false)) {
      zanCacheLog << "Leaving unstamped folder in use: " << dir.c_str() << std::endl;
      return false;
    }
    zanCacheLog << "Removing unstamped folder: " << dir.c_str() << std::endl;
    const bool removed = fsRemoveRF(dir.c_str());
    try {
      writeLock.release();
    } catch (const fsNoSuchDirectory&) {
    }
    return removed;
  } catch (const fsNoSuchDirectory&) {
    return true;
  } catch (const fsPermissionDenied&) {
    return false;
  } catch (const fsFileAccessError&) {
    return false;
  }
}
