// The state of the game around its edges: the draw mode a game is played in, a resumed
// game's own mode and offer, and the clock a quit leaves.

#include <csignal>
#include <filesystem>
#include <string>

#include "driver_session.h"
#include "upturn_process.h"

namespace driver_test {
namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

const std::string kDealt = "tap PlayButton\nwait 3\n";

// Before the first move a draw change plays the dealt game in the other mode, with that
// mode's passes through the stock (three in a Vegas game of three cards, one of one card).
TEST(GameState, TheStockLimitFollowsADrawChangeBeforeTheFirstMove) {
  const auto r = RunHeadless(
      "tap SettingsButton\nwait 0.5\ntap ScoringButton\ntap CloseButton\nwait 0.5\n" + kDealt +
          "state\ntap SettingsButton\nwait 0.5\ntap DrawButton\ntap CloseButton\nwait 0.5\nstate\n"
          "tap SettingsButton\nwait 0.5\ntap DrawButton\ntap CloseButton\nwait 0.5\nstate\n",
      {"--skip-splash", "--deal", "9"});
  ASSERT_EQ(r.status, 0) << r.out;
  const auto s = r.States();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0]["scoreType"], "vegas");
  const bool startsInThree = s[0]["isDraw3"];
  for (size_t i = 0; i < s.size(); ++i) {
    const bool three = i % 2 == 0 ? startsInThree : !startsInThree;
    EXPECT_EQ(s[i]["isDraw3"], three) << i;
    EXPECT_EQ(s[i]["stockLimit"], three ? 3 : 1) << i;
  }
}

// A game of one card saved, the draw switched to three on the start screen, the game resumed:
// it plays its own mode, and the settings, the store and the next deal take that mode too,
// until the player changes it again.
TEST(GameState, AResumedGameSetsTheDrawModeForTheSettingsAndTheNextDeals) {
  TempFolder prefs;
  const auto first = RunHeadless(kDealt + "drag spades_Seven Tableau1\nwait 0.7\nstate\nquit\n",
                                 {"--skip-splash", "--deal", "1"}, prefs.path());
  ASSERT_EQ(first.status, 0) << first.out;
  ASSERT_EQ(first.States().at(0)["moves"], 1) << "the deal's seven goes on the eight";
  const auto r = RunHeadless(
      "tap SettingsButton\nwait 0.5\ntap DrawButton\ntap CloseButton\nwait 0.5\n"
      "tap ResumeButton\nwait 3\ntap SettingsButton\nwait 0.5\nstate\ntap CloseButton\n"
      "wait 0.5\ntap NewGameButton\nwait 3\ntap Stock\nwait 0.7\nstate\n"
      // Three cards chosen now, for a started game: asked, then dealt anew in that mode.
      "tap SettingsButton\nwait 0.5\ntap DrawButton\nwait 0.5\ntap OkButton\nwait 3\n"
      "tap Stock\nwait 0.7\nstate\n",
      {"--skip-splash"}, prefs.path());
  ASSERT_EQ(r.status, 0) << r.out;
  const auto s = r.States();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0]["isDraw3"], false) << "the resumed game plays its own mode";
  EXPECT_EQ(s[0]["labels"]["DrawText"], "One card");
  EXPECT_EQ(s[0]["prefs"]["Draw3"], 0);
  EXPECT_EQ(s[1]["piles"]["Waste"].size(), 1u);
  EXPECT_EQ(s[1]["prefs"]["Draw3"], 0);
  EXPECT_EQ(s[1]["statistics"]["Stat1card"]["loseCount"], 1) << "in the mode it was played";
  EXPECT_EQ(s[1]["statistics"]["Stat3card"]["loseCount"], 0);
  EXPECT_EQ(s[2]["isDraw3"], true);
  EXPECT_EQ(s[2]["prefs"]["Draw3"], 1);
  EXPECT_EQ(s[2]["piles"]["Waste"].size(), 3u);
}

// A game saved where autocomplete was offered offers it again when resumed.
TEST(GameState, AGameResumedAtTheAutocompleteOfferOffersIt) {
  TempFolder prefs;
  fs::copy_file(fs::path(UPTURN_SOURCE_DIR) / "tests/window/near_won_game.json",
                fs::path(prefs.path()) / "game.json");
  const auto r = RunHeadless("tap ResumeButton\nwait 1\nstate\n", {"--skip-splash"}, prefs.path());
  ASSERT_EQ(r.status, 0) << r.out;
  const auto s = r.States().at(0);
  EXPECT_EQ(s["autocompleteOffer"], true);
  EXPECT_EQ(s["timeScale"], 0.0);
}

// 20 s played, the last move 10 s before the quit: the game comes back at 00:20, however it
// was quit (the driver's end, or the quit question of the back key).
TEST(GameState, AQuitSavesTheClock) {
  for (const std::string quit : {"quit\n", "key back\nwait 0.5\ntap QuitOkButton\nframes 5\n"}) {
    SCOPED_TRACE(quit);
    TempFolder prefs;
    const auto first =
        RunHeadless(kDealt + "tap Stock\nwait 10\ntap Stock\nwait 10.2\nstate\n" + quit,
                    {"--skip-splash", "--deal", "9"}, prefs.path());
    ASSERT_EQ(first.status, 0) << first.out;
    ASSERT_EQ(first.States().at(0)["timeText"], "00:20");
    const auto again =
        RunHeadless("tap ResumeButton\nframes 5\nstate\n", {"--skip-splash"}, prefs.path());
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(again.States().at(0)["timeText"], "00:20");
  }
}

// The system's request to end (SIGTERM, or Ctrl+C's SIGINT) while the driver waits for its
// next command saves the clock as a quit does, and the run ends with 128 + the signal.
TEST(GameState, AStopSignalSavesTheClock) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    TempFolder prefs;
    DriverSession session({"--headless", "--skip-splash", "--deal", "9", "--prefs", prefs.path()});
    const auto state = session.Ask(kDealt + "tap Stock\nwait 10\ntap Stock\nwait 10.2\n");
    ASSERT_EQ(state["timeText"], "00:20");
    EXPECT_EQ(session.Stop(signal), 128 + signal);
    const auto again =
        RunHeadless("tap ResumeButton\nframes 5\nstate\n", {"--skip-splash"}, prefs.path());
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(again.States().at(0)["timeText"], "00:20");
  }
}

}  // namespace
}  // namespace driver_test
