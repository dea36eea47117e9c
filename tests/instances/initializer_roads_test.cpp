// Every initialiser road with real archives, from the archive to a running
// instance and back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "instances/component_instance_fixture.h"
#include "packer/component_packer.h"
#include "ry/array.h"
#include "ry/data.h"
#include "zanqob/instance.h"
#include "zanqob/component_cache.h"
#include "zanqob/component_instance.h"
#include "zanqob/stream_handle.h"

namespace {

using itest::callNumbers;
using itest::firstPathEntry;
using itest::Instance;
using zantest::toSys;

using Numbers = std::vector<double>;

// Packs a small component into an archive and starts it through the different initialiser
// functions, checking where its code is extracted, that its functions run and what a failed start
// leaves behind. SetUp writes the script files, packs them and loads the record from that archive,
// so record and archive agree on the UUID. The tests hand an initialiser the record and an archive
// path, stream or extractor, then compare the instance's first search-path entry with the expected
// folder. An Instance object holds the handle, so an assertion that leaves a test early still ends
// what was started.
class InitializerRoads : public ::testing::Test {
 protected:
  void SetUp() override {
    itest::clearWriters();
    // A UUID that is new in this process keeps one test's cached extraction from serving another,
    // on which the pre-extracted test and the extraction count rely.
    spec_.uuid = itest::freshUuid("road");
    spec_.name = "road";
    // With no search path in the spec, the packer uses the UUID's folder, where these files go.
    // That is why the first search-path entry can stand for the code folder below.
    spec_.files["road.q"] = "function road\ndisp('road');\n";
    spec_.files["answer.q"] = "function y = answer\ny = 42;\n";
    spec_.files["greet.q"] = "function greet(who)\nfprintf('hello %s\\n', who);\n";
    spec_.files["fail.q"] = "function fail\nerror('road:failed', 'road failed with %d', 7);\n";
    spec_.files["startup.q"] = "global ROADSTARTUP\nROADSTARTUP = 42;\n";
    // Packing has to come before loadRecord, which reads the record out of the finished archive.
    itest::packComponent(spec_, folder(), archive());
    record_ = itest::loadRecord(archive());
  }

  std::string folder() const { return scratch_ / "component"; }
  std::string archive() const { return scratch_ / "road.pka"; }
  // Lends the pointer only; record_ keeps ownership and must outlive the calls that use it.
  const zan_component_data* record() const { return record_.get(); }
  // The component's code folder below an extraction directory.
  std::string codeIn(const std::string& dir) const { return dir + "\\" + spec_.uuid; }
  // The instance's code folder lies in a folder of its own in the cache.
  void expectInCache(qobInstance* q) const {
    const std::string code = firstPathEntry(q);
    // Cuts the path one level at a time. For "\cache\f1\id" the folder is "\cache\f1", its parent
    // "\cache" must be the cache directory, and the last part "id" must be the UUID.
    const std::string folder = code.substr(0, code.rfind('\\'));
    EXPECT_EQ(folder.substr(0, folder.rfind('\\')), zanGetComponentCacheDir());
    EXPECT_EQ(code.substr(code.rfind('\\') + 1), spec_.uuid);
  }
  // The extraction directory, one level above the code folder: "\cache\f1" for "\cache\f1\id".
  std::string componentFolder(qobInstance* q) const {
    const std::string code = firstPathEntry(q);
    return code.substr(0, code.rfind('\\'));
  }

  // Declared first and so destroyed last: the record is released before the scratch folder goes.
  zantest::TempDir scratch_;
  itest::ComponentSpec spec_;
  itest::RecordPtr record_;
};

TEST_F(InitializerRoads, FileToCacheRunsTheComponentFromItsCacheFolder) {
  Instance q;
  ASSERT_TRUE(zanInitializeComponentInstancePkaFileToCache(q.out(), record(), false, 0, 0,
                                                           itest::captureError,
                                                           itest::capturePrint,
                                                           toSys(archive()).c_str()));
  expectInCache(q.get());
  EXPECT_EQ(callNumbers(q.get(), "answer", 1, {}), Numbers{42});
  EXPECT_TRUE(q.terminate());
  // A successful end must also clear the caller's handle, so the same instance cannot be ended
  // twice through it.
  EXPECT_EQ(q.raw(), nullptr);
}

TEST_F(InitializerRoads, TheStartupScriptRunsAndAComponentErrorBecomesTheLastError) {
  Instance q;
  ASSERT_TRUE(zanInitializeComponentInstancePkaFileToCache(q.out(), record(), false, 0, 0,
                                                           itest::captureError,
                                                           itest::capturePrint,
                                                           toSys(archive()).c_str()));
  ryArray* started = nullptr;
  // The global exists only if startup.q ran during the start, since nothing has been called on the
  // instance yet. The array handed out is the test's to destroy.
  ASSERT_TRUE(zanGetGlobal(q.get(), "ROADSTARTUP", &started));
  EXPECT_EQ(ryGetPr(started)[0], 42);
  ryDestroyArray(started);

  // nullopt means that the call failed; a successful call without outputs would give an empty
  // vector instead.
  EXPECT_EQ(callNumbers(q.get(), "fail", 0, {}), std::nullopt);
  // The text expected here is the formatted one, with 7 in place of %d, not the identifier
  // road:failed.
  EXPECT_STREQ(zanGetLastErrorCode(q.get()), "road failed with 7");
  const std::string message = zanGetLastErrorMessage(q.get());
  EXPECT_NE(message.find("fail"), std::string::npos) << message;
  EXPECT_NE(message.find("road failed with 7"), std::string::npos) << message;
}

TEST_F(InitializerRoads, OutputReachesTheHostsPrintWriterAndNothingElse) {
  Instance q;
  ASSERT_TRUE(zanInitializeComponentInstancePkaFileToCache(q.out(), record(), false, 0, 0,
                                                           itest::captureError,
                                                           itest::capturePrint,
                                                           toSys(archive()).c_str()));
  // Drops whatever the start itself printed, so that the exact comparisons below see only the
  // output of greet.
  itest::clearWriters();
  ASSERT_TRUE(q.get()->EvalString("greet('host')"));
  EXPECT_EQ(itest::gPrinted, "hello host\n");
  EXPECT_EQ(itest::gErrors, "");
}

// A stream over an archive appended to a module file, and one over a memory
// buffer; the host may destroy the handle as soon as the call has returned.
TEST_F(InitializerRoads, StreamsFromAModuleAndFromMemoryFeedTheCache) {
  const std::string module = scratch_ / "module.bin";
  // The archive follows 5000 bytes of other content, so the stream has to begin at the archive and
  // not at the start of the module.
  zantest::writeFile(module, std::string(5000, 'M'));
  // The size of the appended part, which the embedded stream needs besides the module's path.
  const std::uint64_t appended = zanpack::packAppended(folder(), {}, module).bytes;
  // The memory stream is made from this buffer's address, so the buffer is kept outside the loop,
  // where it outlives both passes.
  const std::string memory = zantest::readFile(archive());

  struct Source {
    const char* what;
    zanStreamHandle handle;
  };
  // Both streams are opened while the list is built, before the first pass of the loop.
  for (const Source& source :
       {Source{"module", zanGetEmbeddedPkaStream(toSys(module).c_str(), static_cast<int32_t>(appended))},
        Source{"memory", zanGetStreamFromArraySrc(memory.data(), static_cast<int32_t>(memory.size()))}}) {
    SCOPED_TRACE(source.what);
    ASSERT_NE(source.handle, nullptr);
    Instance q;
    // The result is kept and asserted only after the stream is destroyed, so a failed start does
    // not leave the handle open.
    const bool started = zanInitializeComponentInstanceEmbedded(
        q.out(), record(), false, 0, 0, nullptr, nullptr, source.handle, 0);
    // Destroyed before the first call into the component: the instance must not need the stream
    // once the start has returned.
    zanDestroyStream(source.handle);
    ASSERT_TRUE(started);
    EXPECT_EQ(callNumbers(q.get(), "answer", 1, {}), Numbers{42});
    // Read while the instance is still alive, because the path comes from its search path; turned
    // into '/' form for std::filesystem.
    const std::string extracted = itest::posix(componentFolder(q.get()));
    ASSERT_TRUE(q.terminate());
    // The next source must extract again.
    std::filesystem::remove_all(extracted);
  }
}

TEST_F(InitializerRoads, PreExtractedNeedsTheComponentInTheCacheAlready) {
  int sentinel = 0;
  // A non-null starting value shows that a failed start leaves the caller's handle untouched; with
  // null, a handle reset to null would look the same.
  void* handle = &sentinel;
  // Nothing with this test's fresh UUID has been extracted yet, so the start has to fail.
  EXPECT_FALSE(zanInitializeComponentInstancePreExtractedToCache(&handle, record(), false, 0, 0,
                                                                 itest::captureError, nullptr));
  EXPECT_EQ(handle, &sentinel);
  {
    // Fills the cache and ends with the scope. The extracted folder must outlive the instance that
    // caused it.
    Instance first;
    ASSERT_TRUE(zanInitializeComponentInstancePkaFileToCache(first.out(), record(), false, 0, 0,
                                                             nullptr, nullptr,
                                                             toSys(archive()).c_str()));
  }
  // With the archive gone, the second start can succeed only from the extracted folder.
  std::filesystem::remove(archive());
  Instance q;
  ASSERT_TRUE(zanInitializeComponentInstancePreExtractedToCache(q.out(), record(), false, 0, 0,
                                                                nullptr, nullptr));
  EXPECT_EQ(callNumbers(q.get(), "answer", 1, {}), Numbers{42});
}

// A host handler object given as both handlers: one shared copy, deleted
// once, when the instance that keeps it has gone.
class CountingHandler : public zanOutputHandlerObject {
 public:
  // Keeps references, so both variables must live until the handler is deleted, which happens when
  // the instance ends.
  CountingHandler(std::string& text, int& deleted) : text_(text), deleted_(deleted) {}
  ~CountingHandler() override { ++deleted_; }
  int write(const char* text) override {
    text_ += text;
    return 0;
  }

 private:
  std::string& text_;
  int& deleted_;
};

TEST_F(InitializerRoads, HostExtractorToTheCacheWithOneHandlerForBoth) {
  int extractions = 0;
  const zanExtractor file = zanMakePkaFileExtractor(toSys(archive()).c_str());
  // Wraps the library's own file extractor, so the extraction is real while the number of calls
  // can be checked.
  const zanExtractor counted = [&](const char* target) {
    ++extractions;
    return file(target);
  };
  // Text and counter are declared before q and so outlive it. If an assertion ends the test early,
  // q still ends the instance, and the handler's destructor then writes to a live counter.
  std::string written;
  int deleted = 0;
  const zanOutputHandler_struct handler{zanGetOutputHandlerBaseMethods(),
                                        new CountingHandler(written, deleted)};
  Instance q;
  // The same struct is passed for errors and for printing. Two separate owners of the one object
  // would delete it twice, which the count of 1 at the end rules out.
  ASSERT_TRUE(zanInitializeComponentInstanceToComponentCache(q.out(), record(), false, 0, 0,
                                                             &handler, &handler, counted));
  EXPECT_EQ(extractions, 1);
  ASSERT_TRUE(q.get()->EvalString("greet('object')"));
  EXPECT_EQ(written, "hello object\n");
  // The handler has to survive as long as the instance, since output may still be written through
  // it.
  EXPECT_EQ(deleted, 0);
  ASSERT_TRUE(q.terminate());
  EXPECT_EQ(deleted, 1);
}

TEST_F(InitializerRoads, NamedDirectoryRunsTheComponentFromTheTarget) {
  // Unsets the variable for this test, so a value inherited from the calling shell has no
  // influence on the extraction.
  zantest::ScopedEnv noLock("QOB_INHIBIT_PKA_LOCK", std::nullopt);
  const std::string target = toSys(scratch_ / "apps/road_target");
  Instance q;
  ASSERT_TRUE(zanInitializeComponentInstanceNonEmbedded(q.out(), record(), false, 0, 0,
                                                        itest::captureError, nullptr,
                                                        toSys(archive()).c_str(), target.c_str()));
  // A named target is used as it stands: the code lies in target\UUID, without the extra folder
  // that the cache puts in between.
  EXPECT_EQ(firstPathEntry(q.get()), codeIn(target));
  EXPECT_EQ(callNumbers(q.get(), "answer", 1, {}), Numbers{42});
}

TEST_F(InitializerRoads, HostExtractorToADirectory) {
  const std::string target = toSys(scratch_ / "apps/host_target");
  Instance q;
  ASSERT_TRUE(zanInitializeComponentInstanceToDirectory(
      q.out(), record(), false, 0, 0, nullptr, nullptr,
      zanMakePkaFileExtractor(toSys(archive()).c_str()), target.c_str()));
  EXPECT_EQ(firstPathEntry(q.get()), codeIn(target));

  // An extractor that throws something of its own leaves no instance.
  int sentinel = 0;
  // The address of a local serves as a recognisable handle value that the failed call must not
  // change.
  void* handle = &sentinel;
  const zanExtractor throwing = [](const char*) -> std::uint64_t {
    // The exception must not leave the initialiser: the call has to return false, and an exception
    // reaching EXPECT_FALSE would fail the test.
    throw std::runtime_error("the host's own failure");
  };
  EXPECT_FALSE(zanInitializeComponentInstanceToDirectory(&handle, record(), false, 0, 0, nullptr,
                                                         nullptr, throwing,
                                                         toSys(scratch_ / "apps/other").c_str()));
  EXPECT_EQ(handle, &sentinel);
}

// A standalone executable's record, as generated code makes it: no
// component folder, so the archive is looked for beside the executable,
// which is found on PATH.
TEST_F(InitializerRoads, StandaloneExtractsBesideTheExecutableFoundOnPath) {
  const std::string bin = scratch_ / "bin";
  zantest::writeFile(bin + "/road", "#!/bin/sh\n");
  std::filesystem::copy_file(archive(), bin + "/road.pka");
  // The new folder goes in front of the old PATH, so this "road" is found before any other program
  // of that name.
  zantest::ScopedEnv path("PATH", bin + ":" + std::getenv("PATH"));
  // Takes the search path and UUID from the packed record, so that they match the archive that
  // will be extracted.
  itest::RecordPtr generated(zanCreateComponentData(
      "p", "road", nullptr, "s", record()->search_path_data, record()->search_path_count,
      nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, record()->component_uuid, nullptr,
      nullptr, 0));
  ASSERT_NE(generated, nullptr);
  Instance q;
  ASSERT_TRUE(zanInitializeComponentInstanceNonEmbeddedStandalone(
      q.out(), generated.get(), false, 0, /*executable*/ 0, itest::captureError, nullptr));
  // The extraction folder is the executable's name with "_qob" added, beside it: bin/road gives
  // bin/road_qob, and the code lies in its UUID folder.
  EXPECT_EQ(firstPathEntry(q.get()), codeIn(toSys(bin + "/road_qob")));
  EXPECT_EQ(callNumbers(q.get(), "answer", 1, {}), Numbers{42});
}

TEST_F(InitializerRoads, StandaloneWithoutAnArchiveAnywhereFails) {
  // PATH is replaced, not extended, by one folder that the test never creates, so the search finds
  // no executable.
  zantest::ScopedEnv path("PATH", scratch_ / "empty");
  itest::RecordPtr generated(zanCreateComponentData("p", "nowhere_to_be_found", nullptr, "s",
                                                    nullptr, 0, nullptr, 0, nullptr, 0, nullptr,
                                                    0, nullptr, 0, "nowhere", nullptr, nullptr,
                                                    0));
  Instance q;
  // Starts as true so that the check below passes only if the call really returned false.
  bool started = true;
  // No writers are passed, so the message goes to the process's own output, where it is captured.
  const std::string printed = itest::captureOutput([&] {
    started = zanInitializeComponentInstanceNonEmbeddedStandalone(q.out(), generated.get(), false,
                                                                  0, 0, nullptr, nullptr);
  });
  EXPECT_FALSE(started);
  EXPECT_EQ(q.raw(), nullptr);
  // The archive looked for is named after the executable, with ".pka" added.
  EXPECT_NE(printed.find("'nowhere_to_be_found.pka'"), std::string::npos);
}

TEST_F(InitializerRoads, TwoInstancesOfOneComponentShareItsCacheFolder) {
  Instance a;
  Instance b;
  for (Instance* q : {&a, &b}) {
    ASSERT_TRUE(zanInitializeComponentInstancePkaFileToCache(q->out(), record(), false, 0, 0,
                                                             nullptr, nullptr,
                                                             toSys(archive()).c_str()));
  }
  // Two starts give two separate instances, although both run from the one extracted folder.
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(firstPathEntry(a.get()), firstPathEntry(b.get()));
  expectInCache(a.get());
  // Ended first on purpose: the shared folder must stay in place while b still uses it.
  ASSERT_TRUE(a.terminate());
  // The component stays usable by the other instance.
  EXPECT_EQ(callNumbers(b.get(), "answer", 1, {}), Numbers{42});
}

TEST_F(InitializerRoads, NullArgumentsAreRefused) {
  void* handle = nullptr;
  // Refused for the missing place to put the handle; the next two calls have that place but no
  // record.
  EXPECT_FALSE(zanInitializeComponentInstancePkaFileToCache(nullptr, record(), false, 0, 0,
                                                            nullptr, nullptr,
                                                            toSys(archive()).c_str()));
  EXPECT_FALSE(zanInitializeComponentInstancePkaFileToCache(&handle, nullptr, false, 0, 0,
                                                            nullptr, nullptr,
                                                            toSys(archive()).c_str()));
  EXPECT_FALSE(zanInitializeComponentInstanceNonEmbeddedStandalone(&handle, nullptr, false, 0,
                                                                   0, nullptr, nullptr));
  EXPECT_EQ(handle, nullptr);
}

}  // namespace
