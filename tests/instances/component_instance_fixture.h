// Helpers of the component-instance tests: component archives packed from
// small folders, records, captured writers, instance handles that end
// themselves, and output capture.
#ifndef ZAN_TESTS_INSTANCES_COMPONENT_INSTANCE_FIXTURE_H
#define ZAN_TESTS_INSTANCES_COMPONENT_INSTANCE_FIXTURE_H

#include <sys/types.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qob/instance.h"
#include "support/output_capture.h"
#include "support/piped_program.h"
#include "support/program_run.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "zanqob/component_data.h"

namespace itest {

// The sample component's UUID (examples/sample).
extern const char* const kSampleUuid;

// The library's form ('\\') turned into '/'.
std::string posix(std::string system);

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

// Packs `spec` into `archive`; a search path that is not given is the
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

// Catalogue messages reach standard output or standard error, depending on
// the writers installed: the capture takes both.
using zantest::OutputCapture;

// What body() wrote to standard output and standard error.  Assertions
// belong outside body: a failure's report would be captured too.
template <class F>
std::string captureOutput(F&& body) {
  OutputCapture capture;
  body();
  return capture.text();
}

}  // namespace itest

#endif
