// Helpers of the Java bridge tests: a scratch folder, and a piece of a test
// run in a forked child, so that modules it loads die with it.
#ifndef ZAN_TESTS_JAVA_JAVA_TEST_SUPPORT_H
#define ZAN_TESTS_JAVA_JAVA_TEST_SUPPORT_H

#include <algorithm>
#include <functional>
#include <string>

namespace javatest {

struct ChildResult {
  bool exitedNormally = false;
  int exitCode = -1;
  std::string report;  // what the body returned; empty when all went well
};

// Forks; the child runs body and hands its report back through a pipe.
ChildResult runInChild(const std::function<std::string()>& body);

// Runs a program with arguments and waits for it: its exit code, or -1 when
// it did not start or did not exit normally.
int runProgram(const std::string& program, const std::string& argument);

// A mkdtemp folder, removed with its contents when the object ends.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The system form of a POSIX path: every '/' becomes a backslash.
inline std::string systemForm(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// The canonical path of an existing file, in system form.
std::string canonicalSystemPath(const std::string& posixPath);

// True when a module of that path is loaded in this process.
bool isLoaded(const std::string& posixPath);

}  // namespace javatest

#endif
