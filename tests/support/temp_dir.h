// A fresh temporary folder for a test, removed at the end, and the small file
// builders the tests use inside it.
#ifndef ZAN_TESTS_SUPPORT_TEMP_DIR_H
#define ZAN_TESTS_SUPPORT_TEMP_DIR_H

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace zantest {

// The system's form of a POSIX path: every '/' becomes a backslash.
inline std::string toSys(std::string posix) {
  std::replace(posix.begin(), posix.end(), '/', '\\');
  return posix;
}

// Creates the parent folders; throws when the file cannot be written.
inline void writeFile(const std::string& posixPath, const std::string& content) {
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(posixPath).parent_path(), ignored);
  std::ofstream out(posixPath, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) throw std::runtime_error("cannot write " + posixPath);
}

inline std::string readFile(const std::string& posixPath) {
  std::ifstream in(posixPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// True for anything at the path, a dangling link included.
inline bool exists(const std::string& posixPath) {
  struct stat st {};
  return ::lstat(posixPath.c_str(), &st) == 0;
}

// The permission bits (with set-id and sticky) of whatever is at the path,
// a link itself included; 07777 when nothing is there.
inline mode_t permissionsOf(const std::string& posixPath) {
  struct stat st {};
  return ::lstat(posixPath.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

// The names in a folder other than "." and "..", sorted; none when it
// cannot be listed.
inline std::vector<std::string> entryNames(const std::string& posixDir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(posixDir, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The same names joined by ' '.
inline std::string listDir(const std::string& posixDir) {
  std::string out;
  for (const std::string& name : entryNames(posixDir)) out += (out.empty() ? "" : " ") + name;
  return out;
}

// A mkdtemp folder under $TMPDIR (else /tmp), removed with everything below
// it when the object ends; folders a test made unreadable or unwritable get
// their owner's rights back first, so nothing is left behind.
class TempDir {
 public:
  TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zantest-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    // A folder's rights are mended before the walk enters it.
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_directory(ec) && !it->is_symlink(ec)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
      }
    }
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // POSIX form.
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }
  // The same in the system's form.
  std::string sys(const std::string& relative = "") const {
    return toSys(relative.empty() ? path_ : *this / relative);
  }
  // Writes a file below the folder ('/' separators); its POSIX path.
  std::string write(const std::string& relative, const std::string& content) const {
    const std::string file = *this / relative;
    writeFile(file, content);
    return file;
  }

 private:
  std::string path_;
};

}  // namespace zantest

#endif
