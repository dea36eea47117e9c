#include "instances/component_instance_fixture.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "packer/component_packer.h"
#include "ry/array.h"
#include "ry/create.h"
#include "ry/data.h"
#include "ry/query.h"
#include "zanqob/component_instance.h"
#include "zanqob/feval.h"
#include "zanqob/instance.h"
#include "zanqob/pka_component_data.h"

namespace itest {

const char* const kSampleUuid = "sample_6d1e0c4b2a9f48e3b7c5a1d0e2f3b4c5";

std::string posix(std::string system) {
  std::replace(system.begin(), system.end(), '\\', '/');
  return system;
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
  zantest::writeFile(folder + "/.meta/manifest.xml", manifestOf(spec));
  for (const auto& [name, content] : spec.files) zantest::writeFile(folder + "/" + name, content);
  zanpack::packToFile(folder, {}, archive);
}

void packSample(const std::string& archive) {
  zanpack::packToFile(std::string(ZAN_TEST_SOURCE_DIR) + "/examples/sample", {}, archive);
}

void RecordDeleter::operator()(zan_component_data* record) const {
  zanDestroyComponentData(record);
}

RecordPtr loadRecord(const std::string& archive) {
  RecordPtr record(zanLoadPkaToComponentData(zantest::toSys(archive).c_str()));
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

}  // namespace itest

namespace {

// Every test process gets a cache root and preference folders of its own,
// so that tests never meet the user's cache or one another's.
class PrivateFolders : public ::testing::Environment {
 public:
  void SetUp() override {
    dir_ = std::make_unique<zantest::TempDir>();
    ::setenv("QOB_CACHE_ROOT", zantest::toSys(*dir_ / "cache").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (*dir_ / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (*dir_ / "data").c_str(), 1);
    ::unsetenv("QOB_CACHE_SIZE");
    ::unsetenv("QOB_CACHE_VERBOSE");
  }
  void TearDown() override { dir_.reset(); }

 private:
  std::unique_ptr<zantest::TempDir> dir_;
};

[[maybe_unused]] ::testing::Environment* const kPrivateFolders =
    ::testing::AddGlobalTestEnvironment(new PrivateFolders);

}  // namespace
