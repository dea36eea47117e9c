#include "archive/code_file_reader_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <string>

#include "support/engine_instance.h"
#include "kit/allocator.h"
#include "kit/warnings.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

struct ReadResult {
  std::string content;  // the block's bytes, its NUL included
  bool block = false;
  std::uint64_t length = 777;
  ioErrorMessage error = 55;
  std::string stderrText;
};

ReadResult readWith(WenQfileReader& reader, const char* path) {
  ReadResult r;
  testing::internal::CaptureStderr();
  char* block = reader.read(&r.length, ktGetMemoryContext(), path, &r.error);
  r.stderrText = testing::internal::GetCapturedStderr();
  if (block) {
    r.block = true;
    r.content.assign(block, r.length + 1);
    ktFree(block);
  }
  return r;
}

// A sysfs file that states more bytes than it gives, or empty.
std::string shrinkingSystemFile() {
  for (const char* path : {"/sys/devices/system/cpu/online", "/sys/kernel/mm/transparent_hugepage/enabled",
                           "/sys/devices/system/cpu/possible"}) {
    struct stat st {};
    if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const std::string text = zantest::readFile(path);
    if (!text.empty() && static_cast<off_t>(text.size()) < st.st_size) return path;
  }
  return "";
}

class Refuse : public PKATransform {
 public:
  bool apply(const PKAByteArray&, PKAByteArray&, PKAReadInfo&) override { return false; }
  bool acceptsEmptyInput() const override { return false; }
  bool acceptsEmptyOutput() const override { return false; }
  const char* name() const override { return "refuse"; }
};

}  // namespace

TEST(WenQfileReader, ServesAComponentsScriptFilesToTheEngine) {
  zantest::TempDir dir;
  zantest::writeFile(dir / "comp/answer.q", "function y = answer\ny = helper() + 2;\n");
  zantest::writeFile(dir / "comp/lib/helper.q", "function y = helper\ny = 40;\n");
  const std::string root = dir.sys("comp");
  std::string printed;
  zantest::InstancePtr q = zantest::makeInstance(new WenQfileReader(30, root.c_str()), &printed,
                                                 {root, dir.sys("comp/lib")});
  ASSERT_TRUE(q->EvalString("disp(answer())")) << q->GetLastError();
  EXPECT_EQ(printed, "42\n");
}

TEST(WenQfileReader, HandsOverANulTerminatedCopy) {
  zantest::TempDir dir;
  zantest::writeFile(dir / "one", "x");
  zantest::writeFile(dir / "bin", std::string("a\0b", 3));
  WenQfileReader reader(30, dir.sys().c_str());
  EXPECT_EQ(reader.context(), 30);
  for (const std::string& content : {std::string("x"), std::string("a\0b", 3)}) {
    const std::string path = dir.sys(content == "x" ? "one" : "bin");
    ReadResult r = readWith(reader, path.c_str());
    ASSERT_TRUE(r.block);
    EXPECT_EQ(r.content, content + '\0');
    EXPECT_EQ(r.length, content.size());
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.stderrText, "");
  }
}

TEST(WenQfileReader, NoPathLeavesLengthAndErrorAlone) {
  WenQfileReader reader;
  EXPECT_EQ(reader.context(), -1);
  for (const char* path : {static_cast<const char*>(nullptr), ""}) {
    ReadResult r = readWith(reader, path);
    EXPECT_FALSE(r.block);
    EXPECT_EQ(r.length, 777u);
    EXPECT_EQ(r.error, 55);
  }
}

TEST(WenQfileReader, FailedReadsGiveTheirErrorAndMessage) {
  zantest::TempDir dir;
  zantest::writeFile(dir / "comp/empty.q", "");
  zantest::writeFile(dir / "comp/bad.x", "text");
  zantest::writeFile(dir / "outside/bad.x", "text");
  const std::string root = dir.sys("comp");
  const std::string notInPka = "The file\n   '" + dir.sys("outside/bad.x") +
                               "'\n   is not in the application's expanded PKA archive at\n    '" +
                               root + "'.\n";
  const std::vector<std::string> refused{".x"};
  struct Case {
    std::string path;
    ioErrorMessage error;
    std::string message;  // the start of what standard error receives
  };
  const Case cases[] = {
      {dir.sys("comp/missing.q"), 1, "File read Failed!\n"},
      {dir.sys("comp/empty.q"), 2, "File is empty\n"},
      {root, 2, "File is empty\n"},
      {dir.sys("comp/bad.x"), 2, ""},  // a transform failure inside the root is silent
      {dir.sys("outside/bad.x"), 2, notInPka},
  };
  for (const Case& c : cases) {
    WenQfileReader reader(30, root.c_str());
    reader.factory().addTransform(&refused, std::make_unique<Refuse>());
    ReadResult r = readWith(reader, c.path.c_str());
    EXPECT_FALSE(r.block) << c.path;
    EXPECT_EQ(r.error, c.error) << c.path;
    EXPECT_EQ(r.stderrText.substr(0, c.message.size()), c.message) << c.path;
    if (c.message.empty()) {
      EXPECT_EQ(r.stderrText, "") << c.path;
    }
    EXPECT_EQ(r.length, 777u) << c.path;
  }
}

TEST(WenQfileReader, AnUnreadableFileFailsToOpen) {
  zantest::TempDir dir;
  zantest::writeFile(dir / "locked.q", "secret");
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((dir / "locked.q").c_str(), 0), 0);
  const std::string path = dir.sys("locked.q");
  // Checked in a child when run as root, so: 0 when all holds.
  const int result = zantest::runUnprivileged([&] {
    WenQfileReader reader(30, dir.sys().c_str());
    ReadResult r = readWith(reader, path.c_str());
    if (r.block) return 1;
    if (r.error != 1) return 2;
    if (r.stderrText != "\nCOULD NOT OPEN FILE: " + path + "!\nFile read Failed!\n") return 3;
    return 0;
  });
  EXPECT_EQ(result, 0);
}

TEST(WenQfileReader, AFileShorterThanItsStatedSizeFailsTheRead) {
  const std::string path = shrinkingSystemFile();
  if (path.empty()) GTEST_SKIP() << "no system file here states more bytes than it gives";
  WenQfileReader reader(30, "/sys");
  ReadResult r = readWith(reader, zantest::toSys(path).c_str());
  EXPECT_FALSE(r.block);
  EXPECT_EQ(r.error, 2);
  EXPECT_EQ(r.stderrText, "File read Failed!\n");
}
