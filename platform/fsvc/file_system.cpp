#include "fsvc/file_system.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "fsvc/errors.h"
#include "win/crt.h"

fsAbstractFS::~fsAbstractFS() = default;

namespace {

class PosixFS : public fsAbstractFS {
 public:
  int openLockFile(const std::string& directory, const std::string& name) override {
    if (name.empty() || name.find_first_of("\\/") != std::string::npos) {
      throw fsFileAccessError("invalid lock file name '" + name + "'");
    }
    const std::string path = directory.empty() ? name : directory + "\\" + name;
    const int fd = winOpen(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW, 0666);
    if (fd >= 0) return fd;
    const int err = errno;
    const std::string reason = path + ": " + std::strerror(err);
    switch (err) {
      case ENOENT:
      case ENOTDIR: throw fsNoSuchDirectory(directory);
      case EACCES:
      case EPERM:
      case EROFS: throw fsPermissionDenied(reason);
      default: throw fsFileAccessError(reason);
    }
  }
};

}  // namespace

std::shared_ptr<fsAbstractFS> fsGetDefaultFSImp() {
  static const std::shared_ptr<fsAbstractFS> fs = std::make_shared<PosixFS>();
  return fs;
}
