// The opt-in analytics file: one JSON line per event, appended, whole lines only.

#include <filesystem>
#include <fstream>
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

}  // namespace
