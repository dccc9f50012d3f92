// The services configuration: the file's settings, the command line's over them, and one
// clear line (with every service off) for anything malformed.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "services/services_config.h"

namespace {

namespace fs = std::filesystem;

class ServicesConfigTest : public ::testing::Test {
 public:
  void SetUp() override {
    // Unique: other checkouts may run these same cases at the same time.
    std::string pattern = (fs::path(::testing::TempDir()) / "upturn_services_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Write(const std::string& text) {
    const auto path = (folder_ / "services.json").string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  fs::path folder_;
};

TEST_F(ServicesConfigTest, NoFileMeansEveryServiceOff) {
  const auto loaded = LoadServicesConfig((folder_ / "missing.json").string(), {});
  EXPECT_EQ(loaded.error, "");
  EXPECT_EQ(loaded.config.ads, ServicesConfig::Ads::none);
  EXPECT_EQ(loaded.config.signIn, ServicesConfig::SignIn::none);
  EXPECT_EQ(loaded.config.analytics, ServicesConfig::AnalyticsSink::none);
  EXPECT_EQ(loaded.config.bannerId, "");
  EXPECT_EQ(loaded.config.maxAdPlayCount, 3);
  EXPECT_FALSE(loaded.config.debugMode);
}

TEST_F(ServicesConfigTest, EverySettingIsReadAndTheCommandLineWins) {
  const auto path = Write(R"({"ads": "simulated", "bannerId": "b-1", "interstitialId": "i-1",
    "testDeviceId": "dev", "debugMode": true, "maxAdPlayCount": 5, "signIn": "simulated",
    "analytics": "file", "simulatedAds": "fail", "simulatedSignIn": "pending"})");
  const auto loaded =
      LoadServicesConfig(path, {{"maxAdPlayCount", 2}, {"bannerId", ""}, {"ads", "none"}});
  ASSERT_EQ(loaded.error, "");
  const ServicesConfig& c = loaded.config;
  EXPECT_EQ(c.ads, ServicesConfig::Ads::none);
  EXPECT_EQ(c.bannerId, "");
  EXPECT_EQ(c.interstitialId, "i-1");
  EXPECT_EQ(c.testDeviceId, "dev");
  EXPECT_TRUE(c.debugMode);
  EXPECT_EQ(c.maxAdPlayCount, 2);
  EXPECT_EQ(c.signIn, ServicesConfig::SignIn::simulated);
  EXPECT_EQ(c.analytics, ServicesConfig::AnalyticsSink::file);
  EXPECT_EQ(c.simulatedAds, SimulatedOutcome::fail);
  EXPECT_EQ(c.simulatedSignIn, SimulatedOutcome::pending);
}

struct MalformedCase {
  std::string name;
  std::string file;
  std::string mentions;  // what the one line names
};

class MalformedConfigTest : public ServicesConfigTest,
                            public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedConfigTest, IsOneClearLineAndEveryServiceOff) {
  const auto path = Write(GetParam().file);
  const auto loaded = LoadServicesConfig(path, {});
  EXPECT_NE(loaded.error.find(GetParam().mentions), std::string::npos) << loaded.error;
  EXPECT_NE(loaded.error.find(path), std::string::npos) << "names the file";
  EXPECT_EQ(loaded.error.find('\n'), std::string::npos) << "one line";
  EXPECT_EQ(loaded.config.ads, ServicesConfig::Ads::none);
  EXPECT_EQ(loaded.config.signIn, ServicesConfig::SignIn::none);
  EXPECT_EQ(loaded.config.analytics, ServicesConfig::AnalyticsSink::none);
  EXPECT_EQ(loaded.config.bannerId, "") << "nothing of a damaged file is used";
}

INSTANTIATE_TEST_SUITE_P(
    Files, MalformedConfigTest,
    ::testing::Values(
        MalformedCase{"NotJson", R"({"ads": "simulated", "bannerId": "b")", "damaged"},
        MalformedCase{"NestedDeep", R"({"ads": [[[[[["simulated"]]]]]]})", "nested deeper"},
        MalformedCase{"NotAnObject", R"(["ads"])", "JSON object"},
        MalformedCase{"UnknownKey", R"({"ads": "simulated", "banerId": "b"})", "\"banerId\""},
        MalformedCase{"UnknownService", R"({"bannerId": "b", "ads": "real"})",
                      "\"ads\": expected none or simulated"},
        MalformedCase{"IdNotText", R"({"bannerId": 12})", "\"bannerId\": expected a string"},
        MalformedCase{"CountZero", R"({"maxAdPlayCount": 0})", "\"maxAdPlayCount\""},
        MalformedCase{"CountFraction", R"({"maxAdPlayCount": 2.5})", "\"maxAdPlayCount\""},
        MalformedCase{"DebugNotBool", R"({"debugMode": "yes"})", "\"debugMode\""},
        MalformedCase{"BadOutcome", R"({"simulatedAds": "sometimes"})", "\"simulatedAds\""}),
    [](const auto& param) { return param.param.name; });

// What stands at the file's name but is no regular file of a few kilobytes is refused
// unread: a FIFO would hold the start for ever, /dev/zero would be read until memory ran
// out. Each is one line, and every service stays off.
TEST_F(ServicesConfigTest, AFileThatIsNoSmallRegularFileIsRefusedUnread) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* mentions;
  };
  const Case cases[] = {
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "not a regular file"},
      {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       "a link"},
      {"a megabyte",
       [](const std::string& p) {
         std::ofstream(p) << R"({"bannerId": ")" << std::string(1 << 20, 'x') << R"("})";
       },
       "larger than 64 KB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto path = (folder_ / "services.json").string();
    fs::remove(path);
    c.make(path);
    for (bool named : {false, true}) {
      const auto loaded = LoadServicesConfig(path, {}, named);
      EXPECT_NE(loaded.error.find(c.mentions), std::string::npos) << loaded.error;
      EXPECT_EQ(loaded.config.bannerId, "");
    }
  }
}

TEST_F(ServicesConfigTest, ANamedFileMustExist) {
  const auto path = (folder_ / "missing.json").string();
  const auto loaded = LoadServicesConfig(path, {{"ads", "simulated"}}, true);
  EXPECT_NE(loaded.error.find("does not exist"), std::string::npos) << loaded.error;
  EXPECT_EQ(loaded.config.ads, ServicesConfig::Ads::none);
}

TEST_F(ServicesConfigTest, TheDefaultFileIsInTheUsersConfigFolder) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  const std::string keep = saved ? saved : "";
  setenv("XDG_CONFIG_HOME", "/home/player/.cfg", 1);
  EXPECT_EQ(DefaultServicesConfigPath(), "/home/player/.cfg/upturn/services.json");
  if (saved)
    setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
