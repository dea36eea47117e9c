/*
 * Runs the extractors made from archive files and from streams against small archives built in
 * memory. It checks the exact exception type each failure throws, what is printed, the size
 * reported and what lands on disk. Extractors are called repeatedly, since a later call must find
 * the archive again, for a stream by going back to where it stood when the extractor was made.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <sstream>

#include "pkart/handlers.h"
#include "platform/pkart/pka_builder.h"
#include "support/error_collector.h"
#include "support/temp_dir.h"
#include "zanqob/extractor.h"

using pkatest::PkaBuilder;
using zantest::readFile;
using zantest::TempDir;
using zantest::writeFile;

namespace {

// Exact means the expected type itself. The next two mean another type caught through a base
// class, and Other also covers a call that threw nothing.
enum class Caught { Exact, AsExtractorError, AsExtractionError, Other };

template <class Expected>
Caught callAndCatch(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    // typeid on the reference gives the thrown object's real type, so a class derived from
    // Expected does not count as Exact.
    if (typeid(e) == typeid(Expected)) return Caught::Exact;
    if (dynamic_cast<const zanExtractorError*>(&e)) return Caught::AsExtractorError;
    if (dynamic_cast<const zanExtractionError*>(&e)) return Caught::AsExtractionError;
  } catch (...) {
  }
  return Caught::Other;
}

// Keeps the archive runtime's refusals off standard error.
struct QuietArchiveRuntime {
  // The destructor takes the handler away again, so the object has to live through all the calls
  // it is to keep quiet.
  QuietArchiveRuntime() { set_pkart_error_handler([](const char*) { return 0; }); }
  ~QuietArchiveRuntime() { set_pkart_error_handler(nullptr); }
};

}  // namespace

TEST(PkaExtractors, MissingArchivePrintsItsMessageOnEveryCall) {
  TempDir tmp;
  // Making the extractor succeeds though the file is missing; the failure belongs to the call.
  zanExtractor extract = zanMakePkaFileExtractor((tmp.path() + "/none.pka").c_str());
  for (int call = 0; call < 2; ++call) {
    zantest::ErrorCollector errors;
    EXPECT_EQ(callAndCatch<zanPkaFileExtractorError>([&] { extract((tmp / "t").c_str()); }),
              Caught::Exact);
    // The path is held in the system's form.
    const std::string once = "Cannot find PKA archive '";
    EXPECT_NE(errors.text.find(once), std::string::npos) << errors.text;
    // Searches again from one past the first hit, so the message must appear just once per call.
    EXPECT_EQ(errors.text.find(once, errors.text.find(once) + 1), std::string::npos) << errors.text;
    EXPECT_NE(errors.text.find("none.pka'"), std::string::npos) << errors.text;
  }
  EXPECT_FALSE(zantest::exists(tmp / "t"));
}

TEST(PkaExtractors, RefusedArchivesThrowTheirRoadsErrorWithoutAMessage) {
  TempDir tmp;
  // The entry's path climbs out of the target: extracted into t1 it would land at "escape" beside
  // it, which the last check looks for.
  writeFile(tmp / "bad.pka", PkaBuilder().file("../escape", "x").pka());
  QuietArchiveRuntime quiet;
  zantest::ErrorCollector errors;
  zanExtractor fromFile = zanMakePkaFileExtractor((tmp / "bad.pka").c_str());
  EXPECT_EQ(callAndCatch<zanPkaFileExtractorError>([&] { fromFile((tmp / "t1").c_str()); }),
            Caught::Exact);
  auto stream = std::make_shared<std::istringstream>(readFile(tmp / "bad.pka"));
  zanExtractor fromStream = zanMakePkaStreamExtractor(stream, 0);
  EXPECT_EQ(callAndCatch<zanPkaStreamExtractorError>([&] { fromStream((tmp / "t2").c_str()); }),
            Caught::Exact);
  // A null stream is accepted here and refused only when the extractor is called.
  zanExtractor fromNothing = zanMakePkaStreamExtractor(nullptr, 0);
  EXPECT_EQ(callAndCatch<zanPkaStreamExtractorError>([&] { fromNothing((tmp / "t3").c_str()); }),
            Caught::Exact);
  EXPECT_EQ(errors.text, "");
  EXPECT_FALSE(zantest::exists(tmp / "escape"));
}

TEST(PkaExtractors, AlwaysFailThrowsTheBaseClass) {
  zanExtractor extract = zanMakeAlwaysFailExtractor();
  EXPECT_EQ(callAndCatch<zanExtractorError>([&] { extract("/nowhere"); }), Caught::Exact);
  EXPECT_STREQ(zanExtractorError().what(), zanExtractionError().what());
  zanExtractor empty;
  // An extractor holding no function throws the standard library's own exception, not one of the
  // extraction errors.
  EXPECT_THROW(empty("/nowhere"), std::bad_function_call);
}

TEST(PkaExtractors, SizeCountsEveryFileBelowTheTarget) {
  TempDir tmp;
  writeFile(tmp / "c.pka", PkaBuilder().file("d/a", std::string(1000, 'a')).file("b", "bb").pka());
  mkdir((tmp / "t").c_str(), 0755);
  writeFile(tmp / "t/earlier", std::string(500, 'e'));
  // 1000 + 2 bytes from the archive and 500 already there make 1502: the size covers the whole
  // target, not just what this call wrote.
  EXPECT_EQ(zanMakePkaFileExtractor((tmp / "c.pka").c_str())((tmp / "t").c_str()), 1502u);
  // A copy is as good as the original, and the file may be extracted again.
  zanExtractor copy = zanMakePkaFileExtractor((tmp / "c.pka").c_str());
  zanExtractor second = copy;
  // The copy must not depend on the extractor it came from. The second run writes over the same
  // files, so the sum stays 1502.
  copy = nullptr;
  EXPECT_EQ(second((tmp / "t").c_str()), 1502u);
}

TEST(PkaExtractors, SizeOfANewTreeCountsEachFileOnceAtItsFinalSize) {
  TempDir tmp;
  writeFile(tmp / "c.pka",
            PkaBuilder().file("d/a", std::string(1000, 'a')).file("b", "bbbb").file("b", "bb").pka());
  zanExtractor extract = zanMakePkaFileExtractor((tmp / "c.pka").c_str());
  EXPECT_EQ(extract((tmp / "new").c_str()), 1002u);  // a target the extractor makes
  mkdir((tmp / "empty").c_str(), 0755);               // an empty one made beforehand
  EXPECT_EQ(extract((tmp / "empty").c_str()), 1002u);
  EXPECT_EQ(readFile(tmp / "empty/b"), "bb");
  auto stream = std::make_shared<std::istringstream>(readFile(tmp / "c.pka"));
  EXPECT_EQ(zanMakePkaStreamExtractor(stream, 0)((tmp / "streamed").c_str()), 1002u);
}

TEST(PkaExtractors, StreamsAreReadFromWhereTheyStoodWhenTheExtractorWasMade) {
  TempDir tmp;
  const std::string archive = PkaBuilder().file("f", "data").pka();
  auto stream = std::make_shared<std::istringstream>("prefix:" + archive);
  // Skips the 7 characters of "prefix:", so the archive starts at the position the extractor
  // remembers.
  stream->seekg(7);
  zanExtractor extract = zanMakePkaStreamExtractor(stream, 12345);
  stream->seekg(0);  // moved meanwhile; the extractor puts it back
  EXPECT_EQ(extract((tmp / "a").c_str()), 4u);
  EXPECT_EQ(extract((tmp / "b").c_str()), 4u);
  EXPECT_EQ(readFile(tmp / "b/f"), "data");

  // A stream that cannot say where it stands is read once, from there.
  struct OneWay : std::streambuf {
    explicit OneWay(std::string bytes) : bytes_(std::move(bytes)) {
      setg(&bytes_[0], &bytes_[0], &bytes_[0] + bytes_.size());
    }
    std::string bytes_;
  };
  auto oneWayBuf = std::make_shared<OneWay>(archive);
  // The istream does not own its buffer, so oneWayBuf has to outlive it.
  auto oneWay = std::shared_ptr<std::istream>(new std::istream(oneWayBuf.get()));
  zanExtractor once = zanMakePkaStreamExtractor(oneWay, 0);
  EXPECT_EQ(once((tmp / "c").c_str()), 4u);
  QuietArchiveRuntime quiet;
  // The first call used up the bytes and the stream cannot be put back, so nothing is left to
  // read.
  EXPECT_THROW(once((tmp / "d").c_str()), zanPkaStreamExtractorError);
}
