// Extraction into one named directory from several processes at once.
#include "archive/named_directory_extraction.h"
#include "support/child_process.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "zanqob/messages.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>


namespace fs = std::filesystem;

namespace {

const char* const kUuid = "calc_0123456789abcdef0123456789abcdef";

std::string posix(const char* sys) {
  std::string text = sys;
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

std::uint64_t writeComponent(const char* target) {
  zantest::writeFile(posix(target) + "/.zelcor/prefs.txt", "pref");
  zantest::writeFile(posix(target) + "/" + kUuid + "/answer.q", "function y = answer\ny = 42;\n");
  return 31;
}

// The file's length counts the extractor runs of all processes together; a variable would be
// private to each child. O_APPEND puts each byte at the end even when two processes write.
void appendByte(const std::string& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  (void)!::write(fd, "x", 1);
  ::close(fd);
}

// A pipe used as a signal between processes. It must be made before the children are forked, so
// that they inherit both ends.
class Channel {
 public:
  Channel() {
    if (::pipe(fds_) != 0) throw std::runtime_error("pipe");
  }
  ~Channel() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  // One byte releases one receiver, so waking two children takes send(2).
  void send(int n = 1) {
    for (int i = 0; i < n; ++i) (void)!::write(fds_[1], "g", 1);
  }
  // Waits at most ms milliseconds and takes a single byte, leaving the others for other receivers.
  // A timeout gives false, so a lost signal fails the test instead of hanging it.
  bool receive(int ms) {
    pollfd p{fds_[0], POLLIN, 0};
    char c;
    return ::poll(&p, 1, ms) == 1 && ::read(fds_[0], &c, 1) == 1;
  }

 private:
  // The read end comes first, the write end second, as pipe() fills them.
  int fds_[2];
};

class DirectoryRoadProcesses : public ::testing::Test {
 protected:
  // 0 when the component stands in the target afterwards.
  int locateIn(const zanExtractor& extractor) {
    zanDisableWarning("QOB:Extract");
    auto component =
        locateComponentInDirectory(extractor, fsPathString(target), kUuid, "calc");
    // The result is a number because the children hand it on as their exit status.
    return component && fs::is_regular_file(dir / "app/calc_qob" + "/" + kUuid + "/answer.q") ? 0 : 1;
  }

  zantest::TempDir dir;
  zantest::ScopedEnv config{"XDG_CONFIG_HOME", dir / "config"};
  zantest::ScopedEnv noInhibit{"QOB_INHIBIT_PKA_LOCK", std::nullopt};
  const std::string target = dir.sys("app/calc_qob");
};

}  // namespace

TEST_F(DirectoryRoadProcesses, TwoProcessesAtOnceExtractOnceAndBothSucceed) {
  const std::string runs = dir / "runs";
  fs::create_directories(dir / "app");
  zanExtractor slow = [runs](const char* t) {
    appendByte(runs);
    // Keeps the first extraction open long enough for the other process to arrive while it is
    // still at work.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return writeComponent(t);
  };
  Channel start;
  pid_t children[2];
  for (pid_t& child : children) {
    child = zantest::runChild([&] {
      // Holds the child back until both exist; 2 tells a missed start from a failed extraction,
      // which gives 1.
      if (!start.receive(10000)) return 2;
      return locateIn(slow);
    });
  }
  start.send(2);
  for (pid_t child : children) EXPECT_EQ(zantest::waitChild(child), 0);
  // A second run would have made this "xx". The process that came second has to wait and then use
  // the finished extraction.
  EXPECT_EQ(zantest::readFile(runs), "x") << "the extractor ran once";
}

TEST_F(DirectoryRoadProcesses, AKilledExtractionIsExtractedAgainByTheNextCall) {
  Channel inside;
  zanExtractor stuck = [&inside](const char* t) -> std::uint64_t {
    // Everything is written before the signal is sent, so the kill strikes when the tree is
    // complete but the extractor has not returned.
    writeComponent(t);
    inside.send();
    ::pause();
    return 0;
  };
  const pid_t child = zantest::runChild([&] { return locateIn(stuck); });
  ASSERT_TRUE(inside.receive(10000));
  ::kill(child, SIGKILL);
  // A child ended by a signal has no exit status, which waitChild reports as -1.
  EXPECT_EQ(zantest::waitChild(child), -1);
  // The killed process had written only to its working folder, so the target's name was never
  // taken.
  EXPECT_FALSE(fs::exists(dir / "app/calc_qob"));

  int calls = 0;
  zanExtractor counting = [&calls](const char* t) {
    ++calls;
    return writeComponent(t);
  };
  // Runs in the parent, and succeeds only if the dead process no longer holds the lock.
  EXPECT_EQ(locateIn(counting), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(zantest::entryNames(dir / "app"), (std::vector<std::string>{".fsvc_lock", "calc_qob"}))
      << "the killed one's folder is gone";
}
