// The popup panels through the driver: quitting from the back key with the game kept, the
// pause, the tutorial's pages, the rate-me prompt after real games, and presses that land
// while a panel fades.

#include <filesystem>
#include <fstream>
#include <string>

#include "upturn_process.h"

namespace driver_test {
namespace {

using json = nlohmann::ordered_json;

const std::vector<std::string> kArgs = {"--skip-splash", "--seed", "3"};

// A store with this many one-card games lost, so that no tutorial opens at start.
void WriteLostGames(const std::string& folder, int games) {
  std::ofstream(std::filesystem::path(folder) / "prefs.json")
      << R"({"Stat1card": "{\"loseCount\": )" << games << R"(}"})";
}

TEST(PopupsDriver, QuittingFromTheBackKeyKeepsTheGameForTheNextStart) {
  TempFolder prefs;
  WriteLostGames(prefs.path(), 1);
  auto r = RunHeadless(
      "tap PlayButton\nwait 2.5\ntap Stock\nwait 0.5\nkey back\nwait 0.5\nstate\n"
      "tap QuitOkButton\nframes 5\nstate\n",
      kArgs, prefs.path());
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  const auto states = r.States();
  ASSERT_EQ(states.size(), 1u) << "the game quit itself after the answer";
  EXPECT_EQ(states[0]["panels"], json::array({"QuitPanel"}));
  EXPECT_EQ(states[0]["timeScale"], 0.0);
  EXPECT_EQ(states[0]["labels"]["QuitPanelTitle"], "Quit Upturn?");
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(prefs.path()) / "game.json"));

  auto again = RunHeadless("wait 0.5\nstate\n", kArgs, prefs.path());
  ASSERT_EQ(again.status, 0) << again.err;
  const auto state = again.States().at(0);
  EXPECT_EQ(state["labels"]["ResumeButtonLabel"], "Continue") << "the game waits to go on";
}

TEST(PopupsDriver, TheQuitQuestionClosesWithTheBackKeyOrCancel) {
  TempFolder prefs;
  WriteLostGames(prefs.path(), 1);
  auto r = RunHeadless(
      "key back\nwait 0.5\nkey back\nwait 0.5\nstate\nkey back\nwait 0.5\ntap CancelButton\n"
      "wait 0.5\nstate\n",
      kArgs, prefs.path());
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  for (const auto& state : r.States()) {
    EXPECT_EQ(state["panels"], json::array());
    EXPECT_EQ(state["active"], json::array({"StartPanel"}));
    EXPECT_EQ(state["timeScale"], 1.0);
  }
}

TEST(PopupsDriver, ThePauseHoldsTheClockUntilThePlayerGoesOn) {
  TempFolder prefs;
  WriteLostGames(prefs.path(), 1);
  auto r = RunHeadless(
      "tap PlayButton\nwait 2.5\ntap Stock\nwait 1.5\ntap PauseButton\nwait 0.5\nstate\n"
      "wait 10\ntap Tableau3\nstate\ntap UnpauseButton\nwait 2\nstate\n",
      kArgs, prefs.path());
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  const auto states = r.States();
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0]["panels"], json::array({"StopPanel"}));
  EXPECT_EQ(states[0]["labels"]["StopPanelTitle"], "Paused");
  EXPECT_EQ(states[1]["timeText"], states[0]["timeText"]);
  EXPECT_EQ(states[1]["piles"], states[0]["piles"]) << "the board behind the pause is out of reach";
  EXPECT_EQ(states[2]["panels"], json::array());
  EXPECT_EQ(states[2]["timeScale"], 1.0);
  EXPECT_NE(states[2]["timeText"], states[0]["timeText"]);
}

TEST(PopupsDriver, AFirstStartShowsTheTutorialAndItsPagesTurn) {
  auto r = RunHeadless(
      "wait 1.2\nstate\ntap NextPageButton\nstate\ntap NextPageButton\ntap NextPageButton\n"
      "tap NextPageButton\nstate\ntap NextPageButton\ntap PrevPageButton\nstate\n",
      kArgs);
  EXPECT_EQ(r.status, 1) << "the next arrow is gone on the last page";
  ASSERT_EQ(r.Errors().size(), 1u) << r.out;
  EXPECT_NE(r.Errors()[0].find("NextPageButton"), std::string::npos) << r.Errors()[0];
  const auto states = r.States();
  ASSERT_EQ(states.size(), 4u);
  EXPECT_EQ(states[0]["panels"], json::array({"TutoPanel"}));
  EXPECT_EQ(states[0]["labels"]["PageText"], "1/5");
  EXPECT_EQ(states[0]["labels"]["TutoPanelTitle"], "How to play");
  EXPECT_EQ(states[1]["labels"]["PageText"], "2/5");
  EXPECT_NE(states[1]["labels"]["TutoPageText"], states[0]["labels"]["TutoPageText"]);
  EXPECT_EQ(states[2]["labels"]["PageText"], "5/5");
  EXPECT_EQ(states[3]["labels"]["PageText"], "4/5");
}

// The fifth game lost through the game itself brings the prompt at the next start, in a game
// with a store page; rating opens it once and stores the answer.
TEST(PopupsDriver, TheRatemePromptFollowsTheFifthGameAndGoesOnceRated) {
  TempFolder prefs;
  WriteLostGames(prefs.path(), 4);
  auto before = RunHeadless(
      "wait 0.5\nstate\ntap PlayButton\nwait 2.5\ntap Stock\nwait 0.5\n"
      "tap NewGameButton\nwait 0.5\nstate\n",
      kArgs, prefs.path());
  ASSERT_EQ(before.status, 0) << before.err << before.out;
  EXPECT_FALSE(before.States().at(0)["labels"].contains("RatemeText"));
  EXPECT_EQ(before.States().at(1)["statistics"]["Stat1card"]["loseCount"], 5);

  // A build without a store page (the default) never shows it.
  auto none = RunHeadless("wait 0.5\nstate\n", kArgs, prefs.path());
  ASSERT_EQ(none.status, 0) << none.err << none.out;
  EXPECT_FALSE(none.States().at(0)["labels"].contains("RatemeText"));
  EXPECT_EQ(none.States().at(0)["prefs"]["Rateme"], 0);

  std::vector<std::string> withPage = kArgs;
  withPage.insert(withPage.end(), {"--store-url", "https://example.org/upturn"});
  auto prompt = RunHeadless("wait 0.5\nstate\ntap RateButton\nstate\n", withPage, prefs.path());
  ASSERT_EQ(prompt.status, 0) << prompt.err << prompt.out;
  const auto states = prompt.States();
  EXPECT_TRUE(states.at(0)["labels"].contains("RatemeText"));
  EXPECT_EQ(states.at(1)["prefs"]["Rateme"], 1);
  EXPECT_FALSE(states.at(1)["labels"].contains("RatemeText"));
  EXPECT_EQ(states.at(1)["urls"], json::array({"https://example.org/upturn"}));

  auto after = RunHeadless("wait 0.5\nstate\n", withPage, prefs.path());
  EXPECT_FALSE(after.States().at(0)["labels"].contains("RatemeText"));
}

// Presses that land while a panel fades in or out: each leaves a panel stack, a pause and a
// board that agree.
TEST(PopupsDriver, PressesDuringTheFadesLeaveTheScreenConsistent) {
  TempFolder prefs;
  WriteLostGames(prefs.path(), 1);
  auto r = RunHeadless(
      // The tutorial opened and its page turned while it fades in, closed while it does.
      "tap HowToPlayButton\ntap NextPageButton\ntap CloseButton\ntap HowToPlayButton\nwait 0.5\n"
      "state\n"
      // Back then start at once: the panel in front goes, the game starts.
      "key back\ntap PlayButton\nwait 3\nstate\n"
      // No more moves is not due; the pause opened and answered in the same breath.
      "tap PauseButton\ntap UnpauseButton\ntap PauseButton\nkey back\nwait 0.5\nstate\n",
      kArgs, prefs.path());
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  const auto states = r.States();
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0]["panels"], json::array({"TutoPanel"}));
  EXPECT_EQ(states[0]["labels"]["PageText"], "2/5");
  EXPECT_EQ(states[0]["timeScale"], 0.0);
  EXPECT_EQ(states[1]["panels"], json::array());
  EXPECT_EQ(states[1]["timeScale"], 1.0);
  EXPECT_EQ(states[1]["piles"]["Stock"].size(), 24u);
  EXPECT_EQ(states[2]["panels"], json::array());
  EXPECT_EQ(states[2]["timeScale"], 1.0);
  EXPECT_EQ(states[2]["active"], json::array());
}

// The back key on a confirmation, then New Game and the statistics button: no panel is
// ever active (shown or fading) without being on the stack, and the button opens its panel.
// The back key used to leave the panel below faded out on the stack, the new deal's reset
// emptied the stack without hiding it, and its menu button, which only activated the node,
// never opened it again.
TEST(PopupsDriver, NoPanelIsLeftActiveOffTheStackAndItsMenuButtonOpensIt) {
  TempFolder prefs;
  WriteLostGames(prefs.path(), 1);
  auto r = RunHeadless(
      "tap PlayButton\nwait 3\ntap StatsButton\nwait 0.5\ntap ResetStatsButton\nwait 0.5\n"
      "key back\nwait 0.5\nstate\ntap NewGameButton\nwait 1\ntap StatsButton\nwait 0.5\nstate\n"
      "tap CloseButton\nwait 0.5\ntap NewGameButton\nwait 1\ntap StatsButton\nwait 0.5\nstate\n",
      {"--skip-splash", "--deal", "5"}, prefs.path());
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  const auto states = r.States();
  ASSERT_EQ(states.size(), 3u);
  for (const auto& state : states) {
    EXPECT_EQ(state["panels"], json::array({"StatPanel"}));
    EXPECT_EQ(state["active"], json::array({"StatPanel"}));
  }
  EXPECT_EQ(states[2]["events"], json::array({{{"name", "show stat"}}}));
}

// The settings' Statistics row asks, naming the draw mode in play, before that mode's record
// is zeroed; Cancel keeps it, and the other mode's record is never touched.
TEST(PopupsDriver, TheConfirmPanelAsksBeforeTheRecordOfTheModeInPlayIsZeroed) {
  TempFolder prefs;
  std::ofstream(std::filesystem::path(prefs.path()) / "prefs.json")
      << R"({"Draw3": 1, "Stat1card": "{\"loseCount\": 2}", "Stat3card": "{\"loseCount\": 3}"})";
  auto r = RunHeadless(
      "tap PlayButton\nwait 3\ntap SettingsButton\nwait 0.5\ntap ResetModeStatsButton\n"
      "wait 0.5\nstate\ntap CancelButton\nwait 0.5\nstate\ntap ResetModeStatsButton\nwait 0.5\n"
      "tap OkButton\nwait 0.5\nstate\n",
      kArgs, prefs.path());
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  const auto s = r.States();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0]["panels"], json::array({"SettingPanel", "ConfirmPanel"}));
  const std::string asked = s[0]["labels"]["ConfirmText"];
  EXPECT_NE(asked.find("\n(Three cards)"), std::string::npos) << asked;
  EXPECT_EQ(s[0]["timeScale"], 0.0);
  EXPECT_EQ(s[1]["panels"], json::array({"SettingPanel"}));
  EXPECT_EQ(s[1]["statistics"]["Stat3card"]["loseCount"], 3) << "Cancel keeps the record";
  EXPECT_EQ(s[2]["panels"], json::array({"SettingPanel"}));
  EXPECT_EQ(s[2]["statistics"]["Stat3card"]["loseCount"], 0);
  EXPECT_EQ(s[2]["statistics"]["Stat1card"]["loseCount"], 2);
  EXPECT_EQ(s[2]["events"], json::array({{{"name", "stat reset"}}}));
}

}  // namespace
}  // namespace driver_test
