// "Only winnable deals" and the "Deal number…" panel, through the driver as a player uses
// them: the settings' controls, the panel's digits and the window's keys.

#include <cstdint>
#include <string>
#include <vector>

#include "solver/deal_number.h"
#include "solver/layout.h"
#include "solver/solver.h"
#include "upturn_process.h"

namespace {

using driver_test::RunHeadless;
using json = nlohmann::ordered_json;

const std::string kWinnableOn =
    "tap SettingsButton\nwait 0.5\ntap WinnableDealsButton\ntap CloseButton\nwait 0.5\n";

bool ProvedWon(std::uint32_t deal) {
  solver::Budget budget;
  budget.maxSeconds = 20;
  const auto result =
      solver::Solve(solver::DealLayout(solver::DealOrder(deal)), solver::StandardRules(1), budget);
  return result.verdict == solver::Verdict::Won;
}

std::vector<std::string> Log(const std::vector<json>& states) {
  std::vector<std::string> lines;
  for (const json& s : states)
    for (const json& line : s["log"]) lines.push_back(line.get<std::string>());
  return lines;
}

TEST(WinnableDeals, OnEveryDealIsOneTheSolverProvesWon) {
  std::string script = kWinnableOn + "tap PlayButton\nwait 3\nstate\n";
  for (int i = 0; i < 3; ++i) script += "tap NewGameButton\nwait 3\nstate\n";
  const auto r = RunHeadless(script, {"--skip-splash"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto states = r.States();
  ASSERT_EQ(states.size(), 4u);
  EXPECT_EQ(states[0]["prefs"]["WinnableDeals"], 1);
  for (const json& s : states) {
    const auto deal = s["dealNumber"].get<std::uint32_t>();
    EXPECT_TRUE(ProvedWon(deal)) << deal;
    EXPECT_EQ(s["piles"]["Tableau6"].size(), 7u) << "dealt as ever";
    EXPECT_EQ(s["boardLocked"], false);
  }
  const auto log = Log(states);
  size_t proved = 0;
  for (const auto& line : log) proved += line.rfind("Only winnable deals: deal ", 0) == 0;
  EXPECT_EQ(proved, 4u) << r.err;
}

TEST(WinnableDeals, OffByDefaultNothingIsSearchedAndNothingStored) {
  const auto r = RunHeadless("tap PlayButton\nwait 3\nstate\n", {"--skip-splash"});
  const auto states = r.States();
  ASSERT_EQ(states.size(), 1u);
  EXPECT_FALSE(states[0]["prefs"].contains("WinnableDeals"));
  for (const auto& line : Log(states))
    EXPECT_EQ(line.find("Only winnable deals"), std::string::npos);
}

// The state line carries the indicator's answer: "off" until the setting is on, then the
// solver's answer for the dealt board, the same on every run.
TEST(StillWinnableState, TheStateLineReportsTheLastAnswer) {
  const std::string script =
      "tap PlayButton\nwait 3\nstate\n"
      "tap SettingsButton\nwait 0.5\ntap StillWinnableButton\ntap CloseButton\nwait 0.5\nstate\n";
  const auto a = RunHeadless(script, {"--skip-splash", "--deal", "7"}).States();
  const auto b = RunHeadless(script, {"--skip-splash", "--deal", "7"}).States();
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(a[0]["stillWinnable"], "off");
  EXPECT_EQ(a[1]["prefs"]["StillWinnable"], 1);
  EXPECT_EQ(a[1]["stillWinnable"], ProvedWon(7) ? "won" : "unknown");
  EXPECT_EQ(a[1]["labels"]["StillWinnableText"], "Still winnable: yes");
  EXPECT_EQ(a[1]["stillWinnable"], b[1]["stillWinnable"]);
}

struct TypedCase {
  const char* name;
  std::string typing;  // commands on the open panel
  std::uint32_t deal;
};

class DealNumberPanel : public ::testing::TestWithParam<TypedCase> {};

// Typed on the panel's digits or the keyboard, from the start screen or during a game.
TEST_P(DealNumberPanel, TheTypedDealIsDealt) {
  const TypedCase& c = GetParam();
  for (const bool inGame : {false, true}) {
    std::string script = inGame ? "tap PlayButton\nwait 3\ntap Stock\nwait 1\n" : "";
    // A key clicks as the pointer would, pressed in the frame after the key, released in the
    // next.
    script += "tap SettingsButton\nwait 0.5\ntap DealNumberButton\nwait 0.5\n" + c.typing +
              "frames 2\nstate\ntap DealButton\nwait 3\nstate\n";
    const auto r = RunHeadless(script, {"--skip-splash"});
    ASSERT_EQ(r.status, 0) << r.out;
    const auto states = r.States();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["labels"]["DealDigitsText"], std::to_string(c.deal)) << inGame;
    EXPECT_EQ(states[1]["dealNumber"], c.deal) << inGame;
    EXPECT_EQ(states[1]["piles"]["Tableau6"].size(), 7u);
    EXPECT_EQ(states[1]["panels"], json::array()) << "the deal closes the panels";
    // The game left after a move counts as lost, as a new game would count it.
    EXPECT_EQ(states[1]["statistics"]["Stat1card"]["loseCount"], inGame ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Typing, DealNumberPanel,
    ::testing::Values(
        TypedCase{"digits",
                  "tap Digit4\ntap Digit2\ntap Digit0\ntap DigitDeleteButton\ntap Digit7\n", 427},
        TypedCase{"keys", "key 9\nkey 8\nkey 1\nkey backspace\nkey 0\n", 980},
        // A digit that would pass 4294967295 is refused, and so is an eleventh.
        TypedCase{
            "largest",
            "key 4\nkey 2\nkey 9\nkey 4\nkey 9\nkey 6\nkey 7\nkey 2\nkey 9\nkey 6\nkey 5\nkey 1\n",
            4294967295u}),
    driver_test::CaseName{});

}  // namespace
