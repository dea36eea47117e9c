// Helpers of the component-instance tests: scratch folders, component
// archives packed from small folders, records, captured writers, instance
// handles that end themselves, and child processes.
#ifndef ZAN_TESTS_INSTANCES_INSTANCE_FIXTURE_H
#define ZAN_TESTS_INSTANCES_INSTANCE_FIXTURE_H

#include <sys/types.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qob/instance.h"
#include "zanqob/component_data.h"

namespace itest {

// The sample component's UUID (examples/sample).
extern const char* const kSampleUuid;

// A fresh folder below $TMPDIR, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
};

// '/' turned into '\\', the library's own form.
std::string sys(std::string posix);
std::string posix(std::string system);

void writeFile(const std::string& path, const std::string& content);
std::string readFile(const std::string& path);
bool exists(const std::string& path);

// Sets (nullopt: unsets) a variable until the end of the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// What a component folder holds besides its script files.
struct ComponentSpec {
  std::string uuid;
  std::string name = "main";  // the main function, which names the component
  std::vector<std::string> searchPath;   // folder paths as the manifest gives them
  std::vector<std::string> classPath;
  std::vector<std::string> libraryPath;
  std::vector<std::string> warningStates;
  std::map<std::string, std::string> files;  // below the UUID's folder in the archive
};

// A fresh UUID of the component form, unique in this process.
std::string freshUuid(const std::string& name);

// Packs the spec into `archive`; a search path that is not given is the
// UUID's folder.
void packComponent(const ComponentSpec& spec, const std::string& folder,
                   const std::string& archive);
// The sample component of examples/ packed into `archive`.
void packSample(const std::string& archive);

struct RecordDeleter {
  void operator()(zan_component_data* record) const;
};
using RecordPtr = std::unique_ptr<zan_component_data, RecordDeleter>;

// The record loaded from the archive; fails the test when there is none.
RecordPtr loadRecord(const std::string& archive);

// Texts the writers below received since the last clearWriters().
extern std::string gPrinted;
extern std::string gErrors;
int capturePrint(const char* text);
int captureError(const char* text);
void clearWriters();

// An instance handle that terminates what it holds.
class Instance {
 public:
  Instance() = default;
  ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  void** out() { return &handle_; }
  qobInstance* get() const { return static_cast<qobInstance*>(handle_); }
  void* raw() const { return handle_; }
  bool terminate();

 private:
  void* handle_ = nullptr;
};

// The double results of a call, or nothing when it failed.
std::optional<std::vector<double>> callNumbers(qobInstance* instance, const char* name,
                                               int nargout, const std::vector<double>& inputs);

// The instance's first search-path directory.
std::string firstPathEntry(qobInstance* instance);

// Standard output and standard error of this process sent into memory
// (catalogue messages reach either, depending on the writers installed).
class OutputCapture {
 public:
  OutputCapture();
  ~OutputCapture();
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;
  std::string text();

 private:
  int savedOut_ = -1;
  int savedErr_ = -1;
  int fd_ = -1;
};

// What body() wrote to standard output and standard error.  Assertions
// belong outside body: a failure's report would be captured too.
template <class F>
std::string captureOutput(F&& body) {
  OutputCapture capture;
  body();
  return capture.text();
}

// A program started with pipes to its standard input and output; its
// standard error goes to `errFile` when given.
class ChildProgram {
 public:
  ChildProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const std::string& errFile = "");
  ~ChildProgram();  // kills a child still running
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  // The next line, without its end; empty on end of file or time-out.
  std::string readLine(int timeoutMs = 30000);
  // Everything up to end of file (or the time-out).
  std::string readRest(int timeoutMs = 60000);
  void writeLine(const std::string& line);
  void closeInput();
  // The exit status, or 128 + the signal.
  int wait();

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string pending_;
};

// Runs a program to its end: its exit status, standard output and error.
struct ProgramResult {
  int status = -1;
  std::string out;
  std::string err;
};
ProgramResult runProgram(const std::vector<std::string>& argv,
                         const std::vector<std::string>& env = {});

}  // namespace itest

#endif
