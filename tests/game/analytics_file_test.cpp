// The opt-in analytics file: one JSON line per event, appended, whole lines only.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "services/analytics_file.h"
#include "services_fixture.h"

namespace {

std::vector<nlohmann::json> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

class AnalyticsFileTest : public ServicesTest {
 public:
  void SetUp() override {
    ServicesConfig c;
    c.analytics = ServicesConfig::AnalyticsSink::file;
    Start(c);
  }
  std::string File() { return host::FindObjectOfType<AnalyticsFile>(true)->path(); }
};

TEST_F(AnalyticsFileTest, EachEventIsOneLineInTheDataFolder) {
  EXPECT_EQ(File(), prefsFolder_ + "/analytics.jsonl");
  EXPECT_FALSE(std::filesystem::exists(File())) << "nothing written before an event";
  Analytics::SendEvent("show stat");
  Analytics::SendEvent("complete level", {{"elapsed", 184}});
  Analytics::SendEvent("stat reset");
  const auto lines = Lines(File());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["name"], "show stat");
  EXPECT_FALSE(lines[0].contains("params"));
  EXPECT_EQ(lines[1]["name"], "complete level");
  EXPECT_EQ(lines[1]["params"]["elapsed"], 184.0);
  EXPECT_EQ(lines[2]["name"], "stat reset");
  for (const auto& line : lines) EXPECT_EQ(line["time"].get<std::string>().size(), 20u);
  EXPECT_EQ(std::filesystem::status(File()).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);
}

TEST_F(AnalyticsFileTest, ALineCutShortByACrashIsClosedOffAndKeptApart) {
  std::ofstream(File(), std::ios::binary) << R"({"time":"x","name":"show stat"})"
                                          << "\n"
                                          << R"({"time":"x","name":"compl)";
  Analytics::SendEvent("stat reset");
  Analytics::SendEvent("show stat");
  std::ifstream in(File());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], R"({"time":"x","name":"compl)");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "stat reset");
  EXPECT_EQ(nlohmann::json::parse(lines[3])["name"], "show stat");
}

TEST_F(AnalyticsFileTest, AnUnwritableFolderIsReportedOnceAndThePlayGoesOn) {
  host::FindObjectOfType<AnalyticsFile>(true)->folder = "/proc/upturn-cannot-be-here";
  Log();
  Analytics::SendEvent("show stat");
  Analytics::SendEvent("show stat");
  const auto log = Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Analytics: cannot open"), std::string::npos) << log[0];
  EXPECT_EQ(report.Build()["events"], nlohmann::ordered_json::array())
      << "the state line had both events already";
}

// A FIFO in the file's place would take 64 KiB of events and then hold the game; a link
// would have the game write wherever it points. Neither is written: one line says why.
TEST_F(AnalyticsFileTest, AFifoOrALinkInItsPlaceIsNeverWritten) {
  const std::string target = prefsFolder_ + "/elsewhere.txt";
  std::ofstream(target) << "kept\n";
  const std::function<void(const std::string&)> makers[] = {
      [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
      [&target](const std::string& p) { std::filesystem::create_symlink(target, p); },
  };
  for (int n = 0; n < 2; ++n) {
    AnalyticsFile sink;
    sink.folder = prefsFolder_ + "/case" + std::to_string(n);
    std::filesystem::create_directories(sink.folder);
    makers[n](sink.path());
    Log();
    for (int i = 0; i < 2000; ++i) sink.RecordEvent({"show stat", {}});
    const auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("events are not written"), std::string::npos) << log[0];
  }
  std::ifstream in(target);
  std::stringstream kept;
  kept << in.rdbuf();
  EXPECT_EQ(kept.str(), "kept\n");
}

// Past its cap the file moves to ".1", replacing the one before, and starts again: the
// events of a long life take at most twice the cap.
TEST_F(AnalyticsFileTest, PastItsCapTheFileMovesToOneEarlierFile) {
  const std::string filler(AnalyticsFile::kMaxBytes - 40, 'x');
  std::ofstream(File(), std::ios::binary) << R"({"name":")" << filler << "\"}\n";
  std::ofstream(File() + ".1") << "the oldest\n";
  Analytics::SendEvent("show stat");
  ASSERT_EQ(Lines(File()).size(), 1u);
  EXPECT_EQ(Lines(File())[0]["name"], "show stat");
  ASSERT_EQ(Lines(File() + ".1").size(), 1u);
  EXPECT_TRUE(Lines(File() + ".1")[0]["name"] == filler) << "the full file, whole";
  for (int i = 0; i < 30000; ++i) Analytics::SendEvent("stat reset");
  EXPECT_LE(std::filesystem::file_size(File()), AnalyticsFile::kMaxBytes);
  EXPECT_LE(std::filesystem::file_size(File() + ".1"), AnalyticsFile::kMaxBytes);
  EXPECT_EQ(Lines(File() + ".1").front()["name"], "show stat")
      << "rotated again: the earlier file is the one begun at the first move";
  EXPECT_EQ(Lines(File()).back()["name"], "stat reset");
}

}  // namespace
