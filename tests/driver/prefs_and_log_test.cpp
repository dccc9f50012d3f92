// The preference store across runs and the log lines, as the real binary reports them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "upturn_process.h"

namespace driver_test {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Preferences, PersistAcrossRunsWithTheSameFolder) {
  TempFolder prefs;
  WriteFile(fs::path(prefs.path()) / "prefs.json", R"({"Draw3": 1, "Locale": "kr"})");
  auto first = RunHeadless("wait 4\nstate\n", {}, prefs.path());
  ASSERT_EQ(first.status, 0) << first.err;
  auto second = RunHeadless("wait 4\nstate\n", {}, prefs.path());
  ASSERT_EQ(second.status, 0) << second.err;
  auto before = first.States().at(0)["prefs"];
  auto after = second.States().at(0)["prefs"];
  EXPECT_EQ(before["Draw3"], 1);
  EXPECT_EQ(before["Locale"], "kr");
  // Whatever the first run saved (defaults included), the second finds unchanged.
  for (auto& [key, value] : before.items()) EXPECT_EQ(after[key], value) << key;
}

TEST(Preferences, ADamagedStoreIsSetAsideAndLogged) {
  TempFolder prefs;
  const std::string damaged = "{\"Draw3\": 1, oops";
  WriteFile(fs::path(prefs.path()) / "prefs.json", damaged);
  auto r = RunHeadless("state\nframes 1\nstate\n", {"--skip-splash"}, prefs.path());
  ASSERT_EQ(r.status, 0) << r.err;
  auto states = r.States();
  ASSERT_EQ(states.size(), 2u);
  auto log = states[0]["log"];
  ASSERT_FALSE(log.empty()) << "the set-aside store is logged";
  // On stdout only inside the state line: every stdout line parsed as JSON above.
  for (auto& line : log)
    EXPECT_NE(r.err.find(line.get<std::string>()), std::string::npos) << "on stderr too";
  EXPECT_TRUE(states[1]["log"].empty()) << "a log line is reported once";
  // The store starts over: the damaged file's value is gone and the default is written.
  EXPECT_EQ(states[0]["prefs"]["Draw3"], 0);
  bool keptAside = false;
  for (auto& entry : fs::directory_iterator(prefs.path()))
    if (entry.path().filename().string().rfind("prefs.json.damaged", 0) == 0)
      keptAside = ReadFile(entry.path()) == damaged;
  EXPECT_TRUE(keptAside) << "nothing the player had is lost";
}

TEST(Logging, StdoutHoldsOnlyJsonLines) {
  auto r = RunHeadless("wait 4\nstate\nbogus\nstate\n");
  for (auto& line : r.Lines()) EXPECT_TRUE(line.is_object());
  EXPECT_EQ(r.Lines().size(), 3u);
}

}  // namespace
}  // namespace driver_test
