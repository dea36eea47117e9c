#include "instance_fixture.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/allocator.h"
#include "qob/instance_data.h"
#include "vek/vek_file_reader.h"

namespace {

// Serves script files straight from the disk.
class DiskReader : public QfileReader {
 public:
  char* read(uint64_t* length, ktMemoryContext*, const char* path, ioErrorMessage* error) override {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    std::ifstream in(p, std::ios::binary);
    if (!in) {
      if (error) *error = 1;
      return nullptr;
    }
    std::stringstream content;
    content << in.rdbuf();
    const std::string text = content.str();
    char* block = static_cast<char*>(ktMalloc(text.size() + 1));
    std::copy(text.begin(), text.end(), block);
    block[text.size()] = '\0';
    if (length) *length = text.size();
    if (error) *error = 0;
    return block;
  }
};

}  // namespace

void InstanceTest::SetUp() {
  NativeArrayTest::SetUp();
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/core_instance_XXXXXX";
  ASSERT_NE(mkdtemp(&tmpl[0]), nullptr);
  posixDir_ = tmpl;
  dir_ = tmpl;
  std::replace(dir_.begin(), dir_.end(), '/', '\\');
}

void InstanceTest::TearDown() {
  while (!made_.empty()) detach(made_.back());
  std::filesystem::remove_all(posixDir_);
  NativeArrayTest::TearDown();
}

void InstanceTest::write(const std::string& name, const std::string& content) {
  std::filesystem::path file = std::filesystem::path(posixDir_) / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

void InstanceTest::addPlugin(const std::string& functionName) {
  std::filesystem::copy_file(CORE_TEST_PLUGIN, posixDir_ + "/" + functionName + ".vek");
}

qobInstance* InstanceTest::make() {
  std::string pathDir = dir_;
  char* list[] = {&pathDir[0], nullptr};
  qobOptions options;
  options.set_print_handler([this](const char* text) {
    printed += text;
    return static_cast<int>(std::string(text).size());
  });
  options.set_error_handler([this](const char* text) {
    errors += text;
    return static_cast<int>(std::string(text).size());
  });
  options.search_path = list;
  auto* instance = new qobInstance(options, new DiskReader, new VekFileReader);
  made_.push_back(instance);
  return instance;
}

void InstanceTest::detach(qobInstance* instance) {
  made_.erase(std::remove(made_.begin(), made_.end(), instance), made_.end());
  const int id = instance->GetID();
  qobInstance::Detach(instance);
  qob_clear_all_instance_data(id);
}

double scalarOf(const ryArray* array) {
  return ryIsDouble(array) && ryGetNumberOfElements(array) ? ryGetPr(array)[0] : -12345;
}

std::string textOf(const ryArray* array) {
  char* text = ryArrayToString(array);
  if (!text) return "<not text>";
  std::string out(text);
  ryFree(text);
  return out;
}
