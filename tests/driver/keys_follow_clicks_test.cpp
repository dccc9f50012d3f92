// A key pressed while a card is held or while a panel covers the board does what a click at
// that moment would: it acts on the panel, waits its turn, or is refused.

#include <ostream>
#include <string>
#include <vector>

#include "driver_session.h"
#include "upturn_process.h"

namespace driver_test {
namespace {

using json = nlohmann::ordered_json;

std::vector<std::string> Faces(const json& pile) {
  std::vector<std::string> cards;
  for (const auto& c : pile)
    cards.push_back((c["up"].get<bool>() ? "+" : "-") + c["id"].get<std::string>());
  return cards;
}

// The board's focus starts on Tableau0; a key that reached the board under a panel picked up
// its card and kept the pointer, so that the panel's own control no longer answered.
struct CoveredCase {
  const char* name;
  std::string open;   // opens a panel over the dealt board
  std::string close;  // the panel's own way out, by the pointer
};

void PrintTo(const CoveredCase& c, std::ostream* os) {
  *os << c.name;
}

class KeysUnderAPanel : public ::testing::TestWithParam<CoveredCase> {};

TEST_P(KeysUnderAPanel, LeaveTheBoardAloneAndThePanelAnswering) {
  const CoveredCase& c = GetParam();
  for (const char* key : {"space", "enter", "ctrl+z", "h"}) {
    SCOPED_TRACE(key);
    const std::string dealt = "tap PlayButton\nwait 3\ntap Stock\nwait 1\nstate\n";
    const std::string script = dealt + c.open + "wait 0.5\nkey " + key + "\nframes 5\n" + c.close +
                               "wait 0.5\nstate\nkey space\nframes 5\nstate\n";
    const auto r = RunHeadless(script, {"--skip-splash", "--deal", "9"});
    ASSERT_EQ(r.status, 0) << r.out;
    const auto s = r.States();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1]["piles"], s[0]["piles"]) << "the board under the panel was not touched";
    EXPECT_EQ(s[1]["undo"], s[0]["undo"]);
    EXPECT_EQ(s[1]["panels"], json::array()) << "the panel's own control closed it";
    EXPECT_EQ(s[1]["timeScale"], 1.0);
    EXPECT_EQ(s[1]["keyboardFocus"]["holding"], false);
    EXPECT_EQ(s[2]["keyboardFocus"]["holding"], true) << "back on the board, Space picks up";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Panels, KeysUnderAPanel,
    ::testing::Values(CoveredCase{"pause", "tap PauseButton\n", "tap UnpauseButton\n"},
                      CoveredCase{"settings", "tap SettingsButton\n", "tap CloseButton\n"},
                      CoveredCase{"statistics", "tap StatsButton\n", "tap CloseButton\n"},
                      CoveredCase{"quit", "key back\n", "tap CancelButton\n"},
                      CoveredCase{"dealNumber",
                                  "tap SettingsButton\nwait 0.5\ntap DealNumberButton\n",
                                  "tap CloseButton\nwait 0.5\ntap CloseButton\n"}),
    CaseName());

// Enter in the deal-number panel deals the typed number, and only that: the new board is
// left alone and the next tap on a card is the player's.
TEST(KeysFollowClicks, EnterInTheDealNumberPanelDealsAndDoesNothingElse) {
  const auto r = RunHeadless(
      "tap PlayButton\nwait 3\ntap SettingsButton\nwait 0.5\ntap DealNumberButton\nwait 0.5\n"
      "key 4\nkey 2\nkey enter\nwait 3\nstate\n",
      {"--skip-splash", "--deal", "9"});
  ASSERT_EQ(r.status, 0) << r.out;
  const auto s = r.States().at(0);
  EXPECT_EQ(s["dealNumber"], 42);
  EXPECT_EQ(s["panels"], json::array());
  EXPECT_EQ(s["keyboardFocus"]["holding"], false);
  EXPECT_EQ(s["moving"], json::array());
  EXPECT_EQ(s["undo"], 0) << "nothing was picked up on the new board";
  // The next tap on a card reaches it (tap-to-move, or a shake where it fits nowhere).
  TempFolder prefs;
  DriverSession game({"--headless", "--skip-splash", "--deal", "42", "--prefs", prefs.path()});
  const auto before = game.Ask("tap PlayButton\nwait 3\n");
  const std::string top = before["piles"]["Tableau0"].back()["id"];
  const auto after = game.Ask("tap " + top + "\nwait 1\n");
  EXPECT_NE(after["sounds"], json::array()) << "the tap moved or shook the card";
  EXPECT_EQ(game.Finish(), 0);
}

// A card held by the mouse: Ctrl+Z, H, Ctrl+N, Escape and Space are refused, as a click is
// while the one pointer holds a card. They used to undo under the held card (its own
// snapshot and then the stock turn's were lost), fly the card below it as a hint, or start a
// new game under it.
TEST(KeysFollowClicks, KeysWhileTheMouseHoldsACardAreRefused) {
  for (const char* key : {"ctrl+z", "h", "ctrl+n", "back", "space", "enter"}) {
    SCOPED_TRACE(key);
    TempFolder prefs;
    DriverSession game(
        {"--headless", "--skip-splash", "--deal", "4249522540", "--prefs", prefs.path()});
    const auto dealt = game.Ask("tap PlayButton\nwait 3\ntap Stock\nwait 1\n");
    const std::vector<float> at = dealt["screen"]["tops"]["Tableau6"];
    const std::string x = std::to_string(static_cast<int>(at[0]));
    const std::string y = std::to_string(static_cast<int>(at[1]));
    const std::string y2 = std::to_string(static_cast<int>(at[1]) + 60);
    const auto held = game.Ask("press " + x + " " + y + "\nmove " + x + " " + y2 + "\nkey " + key +
                               "\nframes 5\nrelease " + x + " " + y2 + "\nwait 2\n");
    EXPECT_EQ(held["piles"], dealt["piles"]) << "the held card flew home; nothing else moved";
    EXPECT_EQ(held["undo"], 1);
    EXPECT_EQ(held["panels"], json::array());
    EXPECT_EQ(held["keyboardFocus"]["holding"], false);
    // The stock turn is still undoable, back to the deal.
    const auto undone = game.Ask("tap UndoButton\nwait 1\n");
    EXPECT_EQ(undone["undo"], 0);
    EXPECT_EQ(undone["piles"]["Waste"], json::array());
    EXPECT_EQ(undone["log"], json::array()) << "no \"No moves to undo\"";
    const auto pile = Faces(undone["piles"]["Tableau6"]);
    for (size_t i = 0; i + 1 < pile.size(); ++i) EXPECT_EQ(pile[i][0], '-') << pile[i];
    EXPECT_EQ(pile.back()[0], '+');
    EXPECT_EQ(game.Finish(), 0);
  }
}

// Escape on the language list closes the list as its close button does: the settings show
// again, on the stack and paused, as the driver and the window both see them.
TEST(KeysFollowClicks, BackOnTheLanguageListShowsTheSettingsAgain) {
  const auto r = RunHeadless(
      "tap PlayButton\nwait 3\ntap Stock\nwait 1\ntap SettingsButton\nwait 0.5\n"
      "tap LanguageButton\nwait 0.5\nkey back\nwait 0.5\nstate\nwait 3\nstate\nkey back\n"
      "wait 0.5\nstate\n",
      {"--skip-splash", "--deal", "9"});
  ASSERT_EQ(r.status, 0) << r.out;
  const auto s = r.States();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0]["panels"], json::array({"SettingPanel"}));
  EXPECT_EQ(s[0]["active"], json::array({"SettingPanel"}));
  EXPECT_EQ(s[0]["timeScale"], 0.0);
  EXPECT_EQ(s[1]["timeText"], s[0]["timeText"]) << "the clock stands while the settings show";
  EXPECT_EQ(s[2]["panels"], json::array());
  EXPECT_EQ(s[2]["active"], json::array());
  EXPECT_EQ(s[2]["timeScale"], 1.0);
}

}  // namespace
}  // namespace driver_test
