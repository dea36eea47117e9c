#include "instances/instance_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "packer/component_packer.h"
#include "ry/array.h"
#include "ry/create.h"
#include "ry/data.h"
#include "ry/query.h"
#include "zanqob/component_instance.h"
#include "zanqob/feval.h"
#include "zanqob/instance.h"
#include "zanqob/pka_component_data.h"

extern char** environ;

namespace itest {

namespace fs = std::filesystem;

const char* const kSampleUuid = "sample_6d1e0c4b2a9f48e3b7c5a1d0e2f3b4c5";

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/instances-XXXXXX";
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string sys(std::string posixPath) {
  std::replace(posixPath.begin(), posixPath.end(), '/', '\\');
  return posixPath;
}

std::string posix(std::string system) {
  std::replace(system.begin(), system.end(), '\\', '/');
  return system;
}

void writeFile(const std::string& path, const std::string& content) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

ScopedEnv::ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
  if (const char* old = std::getenv(name)) old_ = old;
  if (value) {
    ::setenv(name, value->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  if (old_) {
    ::setenv(name_.c_str(), old_->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

std::string freshUuid(const std::string& name) {
  static std::atomic<unsigned> counter{0};
  char digits[33];
  std::snprintf(digits, sizeof digits, "%08x%08x%016x", static_cast<unsigned>(::getpid()),
                counter++, 0xabcdu);
  return name + "_" + digits;
}

namespace {

std::string pathItems(const char* element, const std::vector<std::string>& refs) {
  std::string xml = std::string("    <") + element + ">";
  for (const std::string& ref : refs) xml += "<path-item ref=\"" + ref + "\"/>";
  return xml + "</" + element + ">\n";
}

std::string options(const char* element, const std::vector<std::string>& texts) {
  std::string xml = std::string("    <") + element + ">";
  for (const std::string& text : texts) xml += "<option>" + text + "</option>";
  return xml + "</" + element + ">\n";
}

// Directory elements for the paths, and their ids.
std::vector<std::string> addDirectories(std::string& xml, const std::vector<std::string>& paths,
                                        const std::string& prefix) {
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    ids.push_back(prefix + std::to_string(i));
    xml += "  <directory id=\"" + ids.back() + "\" path=\"" + paths[i] + "\"/>\n";
  }
  return ids;
}

std::string manifestOf(const ComponentSpec& spec) {
  std::string dirs;
  const std::vector<std::string> search =
      addDirectories(dirs, spec.searchPath.empty() ? std::vector<std::string>{spec.uuid}
                                                   : spec.searchPath,
                     "s");
  const std::vector<std::string> classes = addDirectories(dirs, spec.classPath, "c");
  const std::vector<std::string> libraries = addDirectories(dirs, spec.libraryPath, "l");
  return "<manifest default-config=\"c\" uuid=\"" + spec.uuid + "\">\n" +
         "  <configuration id=\"c\">\n"
         "    <session-key>s</session-key>\n"
         "    <public-key>p</public-key>\n" +
         pathItems("zelcor-path", search) + pathItems("java-class-path", classes) +
         pathItems("library-path", libraries) +
         "    <application-options/>\n"
         "    <runtime-options/>\n" +
         options("warning-state", spec.warningStates) +
         "    <prefdir ref=\"pref\"/>\n"
         "    <main-function ref=\"f\"/>\n"
         "    <public-functions/>\n"
         "  </configuration>\n" +
         dirs + "  <directory id=\"pref\" path=\".zelcor\"/>\n" +
         "  <function id=\"f\"><name>" + spec.name + "</name><inputs/><outputs/></function>\n" +
         "</manifest>\n";
}

}  // namespace

void packComponent(const ComponentSpec& spec, const std::string& folder,
                   const std::string& archive) {
  writeFile(folder + "/.meta/manifest.xml", manifestOf(spec));
  for (const auto& [name, content] : spec.files) writeFile(folder + "/" + name, content);
  zanpack::packToFile(folder, {}, archive);
}

void packSample(const std::string& archive) {
  zanpack::packToFile(std::string(ZAN_TEST_SOURCE_DIR) + "/examples/sample", {}, archive);
}

void RecordDeleter::operator()(zan_component_data* record) const {
  zanDestroyComponentData(record);
}

RecordPtr loadRecord(const std::string& archive) {
  RecordPtr record(zanLoadPkaToComponentData(sys(archive).c_str()));
  EXPECT_NE(record, nullptr) << "no record from " << archive;
  return record;
}

std::string gPrinted;
std::string gErrors;

int capturePrint(const char* text) {
  gPrinted += text ? text : "";
  return 0;
}

int captureError(const char* text) {
  gErrors += text ? text : "";
  return 0;
}

void clearWriters() {
  gPrinted.clear();
  gErrors.clear();
}

Instance::~Instance() { terminate(); }

bool Instance::terminate() { return zanTerminateInstance(&handle_); }

std::optional<std::vector<double>> callNumbers(qobInstance* instance, const char* name,
                                               int nargout, const std::vector<double>& inputs) {
  std::vector<ryArray*> in;
  for (double v : inputs) in.push_back(ryCreateDoubleScalar(v));
  std::vector<ryArray*> out(static_cast<std::size_t>(std::max(nargout, 1)), nullptr);
  const bool ok = zanFeval(instance, name, nargout, out.data(), static_cast<int>(in.size()),
                           in.data());
  for (ryArray* a : in) ryDestroyArray(a);
  std::optional<std::vector<double>> values;
  if (ok) {
    values.emplace();
    for (int i = 0; i < nargout; ++i) {
      const ryArray* a = out[static_cast<std::size_t>(i)];
      values->push_back(a && ryIsDouble(a) && ryGetNumberOfElements(a) > 0 ? ryGetPr(a)[0] : -1e300);
    }
  }
  for (ryArray* a : out) ryDestroyArray(a);
  return values;
}

std::string firstPathEntry(qobInstance* instance) {
  const char* const* path = zanGetInstancePath(instance);
  return path && path[0] ? path[0] : "";
}

OutputCapture::OutputCapture() {
  std::fflush(nullptr);
  savedOut_ = ::dup(STDOUT_FILENO);
  savedErr_ = ::dup(STDERR_FILENO);
  fd_ = ::memfd_create("output", 0);
  ::dup2(fd_, STDOUT_FILENO);
  ::dup2(fd_, STDERR_FILENO);
}

OutputCapture::~OutputCapture() {
  std::fflush(nullptr);
  ::dup2(savedOut_, STDOUT_FILENO);
  ::dup2(savedErr_, STDERR_FILENO);
  ::close(savedOut_);
  ::close(savedErr_);
  ::close(fd_);
}

std::string OutputCapture::text() {
  std::fflush(nullptr);
  std::string text;
  char buffer[4096];
  off_t at = 0;
  for (ssize_t n; (n = ::pread(fd_, buffer, sizeof buffer, at)) > 0; at += n) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

namespace {

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> p;
  for (std::string& t : texts) p.push_back(t.data());
  p.push_back(nullptr);
  return p;
}

// The environment with the given NAME=VALUE texts put over it.
std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    const bool replaced = std::any_of(changes.begin(), changes.end(), [&](const std::string& c) {
      return c.compare(0, name.size() + 1, name + "=") == 0;
    });
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), changes.begin(), changes.end());
  return env;
}

}  // namespace

ChildProgram::ChildProgram(const std::vector<std::string>& argv,
                           const std::vector<std::string>& env, const std::string& errFile) {
  int toChild[2];
  int fromChild[2];
  if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  std::vector<std::string> args = argv;
  std::vector<std::string> environment = environmentWith(env);
  std::vector<char*> argp = pointers(args);
  std::vector<char*> envp = pointers(environment);
  std::fflush(nullptr);
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(toChild[0], STDIN_FILENO);
    ::dup2(fromChild[1], STDOUT_FILENO);
    if (!errFile.empty()) {
      const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (err >= 0) ::dup2(err, STDERR_FILENO);
    }
    ::execve(argp[0], argp.data(), envp.data());
    ::_exit(127);
  }
  ::close(toChild[0]);
  ::close(fromChild[1]);
  in_ = toChild[1];
  out_ = fromChild[0];
}

ChildProgram::~ChildProgram() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  closeInput();
  if (out_ >= 0) ::close(out_);
}

std::string ChildProgram::readLine(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const std::size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return "";
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return "";
    char buffer[512];
    const ssize_t n = ::read(out_, buffer, sizeof buffer);
    if (n <= 0) return "";
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

std::string ChildProgram::readRest(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{out_, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[4096];
    const ssize_t n = ::read(out_, buffer, sizeof buffer);
    if (n <= 0) break;
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
  std::string rest;
  rest.swap(pending_);
  return rest;
}

void ChildProgram::writeLine(const std::string& line) {
  const std::string text = line + "\n";
  if (::write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    ADD_FAILURE() << "could not write to the child";
  }
}

void ChildProgram::closeInput() {
  if (in_ >= 0) ::close(in_);
  in_ = -1;
}

int ChildProgram::wait() {
  int status = 0;
  if (::waitpid(pid_, &status, 0) != pid_) return -1;
  pid_ = -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

ProgramResult runProgram(const std::vector<std::string>& argv,
                         const std::vector<std::string>& env) {
  TempDir scratch;
  const std::string errFile = scratch / "stderr";
  ProgramResult result;
  {
    ChildProgram child(argv, env, errFile);
    child.closeInput();
    result.out = child.readRest();
    result.status = child.wait();
  }
  result.err = readFile(errFile);
  return result;
}

}  // namespace itest

namespace {

// Every test process gets a cache root and preference folders of its own,
// so that tests never meet the user's cache or one another's.
class PrivateFolders : public ::testing::Environment {
 public:
  void SetUp() override {
    dir_ = std::make_unique<itest::TempDir>();
    ::setenv("QOB_CACHE_ROOT", itest::sys(*dir_ / "cache").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (*dir_ / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (*dir_ / "data").c_str(), 1);
    ::unsetenv("QOB_CACHE_SIZE");
    ::unsetenv("QOB_CACHE_VERBOSE");
  }
  void TearDown() override { dir_.reset(); }

 private:
  std::unique_ptr<itest::TempDir> dir_;
};

[[maybe_unused]] ::testing::Environment* const kPrivateFolders =
    ::testing::AddGlobalTestEnvironment(new PrivateFolders);

}  // namespace
