// Tests against real engine instances: a scratch folder of script files,
// read straight from the disk, and the instances made on it, whose output
// is captured.
#ifndef ZAN_TESTS_SUPPORT_ENGINE_SCRATCH_H
#define ZAN_TESTS_SUPPORT_ENGINE_SCRATCH_H

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/allocator.h"
#include "qob/instance.h"
#include "qob/instance_data.h"
#include "support/temp_dir.h"

namespace zantest {

// Serves script files from the disk, as the runtime's reader would from an
// extracted component.
class DiskScriptReader : public QfileReader {
 public:
  char* read(uint64_t* length, ktMemoryContext*, const char* path, ioErrorMessage* error) override {
    std::string posix(path);
    std::replace(posix.begin(), posix.end(), '\\', '/');
    std::ifstream in(posix, std::ios::binary);
    if (!in) {
      if (error) *error = 1;
      return nullptr;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    char* block = static_cast<char*>(ktMalloc(text.size() + 1));
    std::copy(text.begin(), text.end(), block);
    block[text.size()] = '\0';
    if (length) *length = text.size();
    if (error) *error = 0;
    return block;
  }
};

class EngineScratch {
 public:
  // What happens to an instance's data when the scratch detaches it.
  enum class InstanceData { Kept, Cleared };

  explicit EngineScratch(InstanceData data = InstanceData::Kept) : data_(data) {}
  ~EngineScratch() { detachAll(); }
  EngineScratch(const EngineScratch&) = delete;
  EngineScratch& operator=(const EngineScratch&) = delete;

  // The scratch folder in the system's backslash form, and as POSIX.
  const std::string& dir() const { return dir_; }
  const std::string& posixDir() const { return tmp_.path(); }
  // Writes a file below the scratch folder (name with '/' separators).
  void write(const std::string& name, const std::string& content) { tmp_.write(name, content); }

  // A new instance with the scratch folder (and extra folders) on its path;
  // it becomes the active one.
  qobInstance* make(std::vector<std::string> extraPath = {}) {
    std::vector<std::string> dirs{dir_};
    dirs.insert(dirs.end(), extraPath.begin(), extraPath.end());
    std::vector<char*> list;
    for (std::string& d : dirs) list.push_back(d.data());
    list.push_back(nullptr);
    qobOptions options;
    options.set_print_handler([this](const char* text) {
      printed += text;
      return static_cast<int>(std::string(text).size());
    });
    options.set_error_handler([this](const char* text) {
      errors += text;
      return static_cast<int>(std::string(text).size());
    });
    options.search_path = list.data();
    auto* instance = new qobInstance(options, new DiskScriptReader, new VekFileReader);
    made_.push_back(instance);
    return instance;
  }
  void detach(qobInstance* instance) {
    made_.erase(std::remove(made_.begin(), made_.end(), instance), made_.end());
    const int id = instance->GetID();
    qobInstance::Detach(instance);
    if (data_ == InstanceData::Cleared) qob_clear_all_instance_data(id);
  }
  // The instances still alive, newest first.
  void detachAll() {
    while (!made_.empty()) detach(made_.back());
  }

  std::string printed;
  std::string errors;

 private:
  InstanceData data_;
  TempDir tmp_;
  std::string dir_ = tmp_.sys();
  std::vector<qobInstance*> made_;
};

}  // namespace zantest

#endif
