#include "engine_fixture.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/allocator.h"
#include "qob/script_value.h"
#include "ry/ry.h"

char* DiskScriptReader::read(uint64_t* length, ktMemoryContext*, const char* path,
                             ioErrorMessage* error) {
  ++reads;
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    if (error) *error = 1;
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string content = ss.str();
  char* block = static_cast<char*>(ktMalloc(content.size() + 1));
  std::copy(content.begin(), content.end(), block);
  block[content.size()] = '\0';
  if (length) *length = content.size();
  if (error) *error = 0;
  return block;
}

void EngineTest::SetUp() {
  char tmpl[] = "/tmp/qob_engine_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  posixDir_ = tmpl;
  dirSystem_ = posixDir_;
  std::replace(dirSystem_.begin(), dirSystem_.end(), '/', '\\');
}

void EngineTest::TearDown() {
  for (qobInstance* q : made_) qobInstance::Detach(q);
  std::filesystem::remove_all(posixDir_);
}

void EngineTest::write(const std::string& name, const std::string& content) {
  std::filesystem::path file = std::filesystem::path(posixDir_) / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

qobInstance* EngineTest::make(std::vector<std::string> extraPath) {
  std::vector<std::string> dirs{dirSystem_};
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
  auto* q = new qobInstance(options, new DiskScriptReader, new VekFileReader);
  made_.push_back(q);
  return q;
}

void EngineTest::detach(qobInstance* q) {
  made_.erase(std::remove(made_.begin(), made_.end(), q), made_.end());
  qobInstance::Detach(q);
}

void EngineTest::run(qobInstance* q, const std::string& text) {
  ASSERT_TRUE(q->EvalString(text.c_str())) << text << "\n" << q->GetLastError();
}

std::string EngineTest::value(qobInstance* q, const std::string& expression) {
  ryArray* out = nullptr;
  if (!q->EvalString(expression.c_str(), 1, &out)) return std::string("error: ") + q->GetLastError();
  qob::script::Value v(out);
  std::string text = qob::script::displayText(v);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}
