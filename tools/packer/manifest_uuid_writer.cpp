#include "packer/manifest_uuid_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "packer/component_uuid.h"
#include "packer/manifest_root.h"
#include "packer/packer_error.h"

namespace zanpack {

namespace {

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error("cannot read '" + path + "'");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw Error("cannot read '" + path + "'");
  return text.str();
}

void replaceFile(const std::string& path, const std::string& text) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) throwSystemError("cannot examine '" + path + "'");
  std::string temporary = path + ".partial";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, st.st_mode & 0777);
  if (fd < 0) throwSystemError("cannot create '" + temporary + "'");
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int err = errno;
      ::close(fd);
      ::unlink(temporary.c_str());
      errno = err;
      throwSystemError("cannot write '" + temporary + "'");
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(temporary.c_str());
    errno = err;
    throwSystemError("cannot replace '" + path + "'");
  }
}

}  // namespace

std::string withUuid(const std::string& document, const std::string& uuid) {
  ManifestRoot root = readManifestRoot(document);
  if (root.element != "manifest") {
    throw Error("the root element is '" + root.element + "', not 'manifest'");
  }
  if (const RootAttribute* current = root.find("uuid")) {
    return document.substr(0, current->valueBegin) + uuid + document.substr(current->valueEnd);
  }
  return document.substr(0, root.nameEnd) + " uuid=\"" + uuid + "\"" +
         document.substr(root.nameEnd);
}

std::string renewManifestUuid(const std::string& manifest, const std::string& name) {
  std::string document = readText(manifest);
  std::string chosen = name;
  if (chosen.empty()) {
    ManifestRoot root;
    try {
      root = readManifestRoot(document);
    } catch (const Error& e) {
      throw Error(manifest + ": " + e.what());
    }
    const RootAttribute* current = root.find("uuid");
    if (!current || !uuidProblem(current->value).empty()) {
      throw Error(manifest + ": no component UUID to take the name from; give one with --name");
    }
    chosen = uuidName(current->value);
  }
  std::string uuid = freshUuid(chosen);
  std::string updated;
  try {
    updated = withUuid(document, uuid);
  } catch (const Error& e) {
    throw Error(manifest + ": " + e.what());
  }
  replaceFile(manifest, updated);
  return uuid;
}

}  // namespace zanpack
