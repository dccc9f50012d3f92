// One running game per data folder: a second one on the same folder does not start, so it
// can never write back its own copy of the records over the first one's.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "upturn_process.h"

namespace driver_test {
namespace {

namespace fs = std::filesystem;

std::string Snapshot(const fs::path& folder) {
  std::ostringstream all;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    all << entry.path().filename().string() << ":" << in.rdbuf() << "\n";
  }
  return all.str();
}

// Holds the folder as a running game does, until it goes.
class FolderHeld {
 public:
  explicit FolderHeld(const std::string& folder)
      : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    EXPECT_EQ(flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  ~FolderHeld() { close(fd_); }

 private:
  int fd_;
};

TEST(SingleInstance, ASecondRunOnTheSameFolderSaysSoAndTouchesNothing) {
  TempFolder prefs;
  const std::string play = "tap PlayButton\nwait 2.5\ntap Stock\nwait 1\nstate\n";
  const RunResult first = RunHeadless(play, {"--skip-splash"}, prefs.path());
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string before = Snapshot(prefs.path());
  ASSERT_NE(before.find("game.json:"), std::string::npos);
  {
    FolderHeld running(prefs.path());
    const RunResult second = RunHeadless(play, {"--skip-splash"}, prefs.path());
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.out, "") << "nothing runs";
    EXPECT_NE(
        second.err.find("upturn: Upturn is already running on the data folder " + prefs.path()),
        std::string::npos)
        << second.err;
    EXPECT_EQ(Snapshot(prefs.path()), before) << "not a byte of the first one's files changed";
  }
  // Once the first has ended (however it ended), the folder is free again.
  const RunResult after = RunHeadless("state\n", {"--skip-splash"}, prefs.path());
  EXPECT_EQ(after.status, 0) << after.err;
}

// Two real games at once on one folder: the one that came second stops at once, while the
// first plays on and keeps its win.
TEST(SingleInstance, TheFirstGameHoldsItsFolderUntilItEnds) {
  TempFolder prefs;
  int input[2];
  ASSERT_EQ(pipe(input), 0);
  const pid_t first = fork();
  if (first == 0) {
    dup2(input[0], 0);
    close(input[1]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    execl(UPTURN_BINARY, UPTURN_BINARY, "--headless", "--skip-splash", "--prefs",
          prefs.path().c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  // The first game is up once it has saved its store.
  for (int i = 0; i < 200 && !fs::exists(fs::path(prefs.path()) / "prefs.json"); ++i) usleep(20000);
  const RunResult second = RunHeadless("state\n", {"--skip-splash"}, prefs.path());
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
  close(input[1]);  // the first reads the end of its input and ends
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace driver_test
