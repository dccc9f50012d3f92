// The outside services seen from outside the process: off unless configured, configured
// from the user's config folder or the command line, a damaged configuration reported in
// one line, and with no configuration no socket ever made and no file written but the
// preference store.

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "upturn_process.h"

namespace {

namespace fs = std::filesystem;
using driver_test::RunHeadless;
using driver_test::RunUpturn;
using driver_test::TempFolder;

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

int CountContaining(const std::vector<std::string>& lines, const std::string& part) {
  int n = 0;
  for (const auto& line : lines) n += line.find(part) != std::string::npos;
  return n;
}

TEST(ServicesDriver, WithNothingConfiguredNoAdAndNoSignIn) {
  auto r = RunHeadless("frames 5\nstate\n", {"--skip-splash"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto s = r.States().at(0);
  EXPECT_EQ(s["ads"],
            (nlohmann::ordered_json{
                {"banner", "none"}, {"interstitial", "none"}, {"interstitialsShown", 0}}));
  EXPECT_EQ(s["signIn"], (nlohmann::ordered_json{{"authenticated", false}, {"attempts", 0}}));
}

TEST(ServicesDriver, TheCommandLineTurnsTheSimulatedServicesOn) {
  auto r = RunHeadless("frames 3\nstate\n", {"--skip-splash", "--ads", "simulated", "--banner-id",
                                             "b", "--interstitial-id", "i", "--sign-in",
                                             "simulated", "--platform", "android"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto s = r.States().at(0);
  EXPECT_EQ(s["ads"]["banner"], "loaded");
  EXPECT_EQ(s["ads"]["interstitial"], "loaded");
  EXPECT_EQ(s["signIn"], (nlohmann::ordered_json{{"authenticated", true}, {"attempts", 1}}));
  EXPECT_EQ(CountContaining(s["log"].get<std::vector<std::string>>(),
                            "[Vantor Ads]HandleInterstitialLoaded event received"),
            1);
}

TEST(ServicesDriver, TheCadenceShowsTheThirdGamesInterstitial) {
  // Each driver run counts its first game; the interstitial limit of 1 shows one per game.
  auto r = RunHeadless("frames 3\ntap PlayButton\nframes 3\nstate\n",
                       {"--skip-splash", "--ads", "simulated", "--interstitial-id", "i",
                        "--max-ad-play-count", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto s = r.States().at(0);
  EXPECT_EQ(s["ads"]["interstitialsShown"], 1);
  EXPECT_EQ(s["ads"]["interstitial"], "loaded") << "the next one loaded after the close";
  EXPECT_EQ(s["ads"]["banner"], "none") << "no banner unit";
}

TEST(ServicesDriver, TheUsersConfigFileIsReadFromTheConfigFolder) {
  TempFolder config;
  fs::create_directories(fs::path(config.path()) / "upturn");
  std::ofstream(fs::path(config.path()) / "upturn" / "services.json")
      << R"({"ads": "simulated", "bannerId": "banner-unit", "simulatedAds": "pending"})";
  setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
  auto r = RunHeadless("frames 3\nstate\n", {"--skip-splash"});
  unsetenv("XDG_CONFIG_HOME");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.States().at(0)["ads"]["banner"], "loading");
}

TEST(ServicesDriver, ADamagedConfigurationIsOneLineAndTheGamePlaysWithout) {
  TempFolder config;
  const std::string file = config.path() + "/services.json";
  std::ofstream(file) << R"({"ads": "simulated", "bannerId": "b", "maxAdPlayCount": -1})";
  auto r = RunHeadless("wait 3.5\ntap PlayButton\nwait 2.5\nstate\n", {"--services", file});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto err = LinesOf(r.err);
  ASSERT_EQ(CountContaining(err, "Services:"), 1) << r.err;
  EXPECT_EQ(CountContaining(err, file + ": \"maxAdPlayCount\": expected a whole number"), 1)
      << r.err;
  EXPECT_EQ(CountContaining(err, "playing without ads, sign-in or analytics"), 1) << r.err;
  const auto s = r.States().at(0);
  EXPECT_EQ(s["ads"]["banner"], "none");
  EXPECT_EQ(s["piles"]["Tableau6"].size(), 7u) << "the game was dealt";
}

struct BadOption {
  std::string name;
  std::vector<std::string> args;
  std::string mentions;
};

class ServicesOptions : public ::testing::TestWithParam<BadOption> {};

TEST_P(ServicesOptions, AMalformedValueStopsWithAUsageHint) {
  auto r = RunUpturn(GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Options, ServicesOptions,
    ::testing::Values(
        BadOption{"UnknownAds", {"--headless", "--ads", "real"}, "--ads"},
        BadOption{"UnknownSink", {"--headless", "--analytics", "cloud"}, "none or file"},
        BadOption{"CountZero", {"--headless", "--max-ad-play-count", "0"}, "1 to 1000"},
        BadOption{"CountWord", {"--headless", "--max-ad-play-count", "x"}, "1 to 1000"},
        BadOption{"Outcome", {"--headless", "--simulated-ads", "often"}, "pending"},
        BadOption{"NoFile", {"--headless", "--services"}, "a file"}),
    driver_test::CaseName{});

// Every socket call ends the process: no connection, local or remote, can even begin.
void ForbidSockets() {
#if defined(__x86_64__)
  constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
  constexpr unsigned kArch = 0;
#endif
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_socket, 2, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_socketpair, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
  };
  sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
    _exit(126);
}

std::set<std::string> FilesUnder(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).string());
  return files;
}

TEST(ServicesDriver, WithNoConfigurationAGameAndARestartMakeNoSocketAndWriteOnlyThePreferences) {
  TempFolder home;
  const fs::path root = home.path();
  for (const char* dir : {"data", "config", "cache", "state", "tmp", "cwd"})
    fs::create_directories(root / dir);
  auto isolated = [&root] {
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
    setenv("TMPDIR", (root / "tmp").c_str(), 1);
    if (chdir((root / "cwd").c_str()) != 0) _exit(125);
    ForbidSockets();
  };
  std::string game = "wait 3.5\ntap PlayButton\nwait 2.5\n";
  for (int i = 0; i < 30; ++i) game += "tap Stock\nwait 0.4\n";
  game += "pause\nresume\nstate\nquit\n";
  auto first = RunUpturn({"--headless", "--seed", "3"}, game, isolated);
  ASSERT_EQ(first.signal, 0) << "ended by signal " << first.signal << ": a socket was made\n"
                             << first.err;
  ASSERT_EQ(first.status, 0) << first.err;
  auto restart = RunUpturn({"--headless"}, "wait 3.5\ntap PlayButton\nwait 2.5\nstate\n", isolated);
  ASSERT_EQ(restart.signal, 0) << "a socket was made after the restart\n" << restart.err;
  ASSERT_EQ(restart.status, 0) << restart.err;
  EXPECT_EQ(restart.States().at(0)["piles"]["Tableau6"].size(), 7u);

  // The preference store and the game in progress, beside it, with its undo history's file.
  const std::set<std::string> allowed = {"data/upturn/prefs.json", "data/upturn/game.json",
                                         "data/upturn/game.history.0"};
  for (const std::string& file : FilesUnder(root))
    EXPECT_TRUE(allowed.count(file)) << "wrote " << file;
}

TEST(ServicesDriver, TheSocketCheckCatchesASocket) {
  // The same filter on a program that opens one: the check can fail.
  auto r = RunUpturn({"--headless"}, "", [] {
    ForbidSockets();
    execl("/bin/bash", "bash", "-c", "exec 3<>/dev/tcp/127.0.0.1/9", static_cast<char*>(nullptr));
    _exit(124);
  });
  EXPECT_EQ(r.signal, SIGSYS);
}

}  // namespace
