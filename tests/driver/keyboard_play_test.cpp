// Playing with the keyboard alone: arrows move the focus over the piles, Space or Enter
// picks up and puts down with a drag's rules, and on the stock turns a card.

#include <string>

#include "solver/deal_number.h"
#include "solver/layout.h"
#include "solver_card_names.h"
#include "upturn_process.h"

namespace {

using driver_test::RunHeadless;
using json = nlohmann::ordered_json;

using driver_test::GameCardName;

std::vector<std::string> Ids(const json& pile) {
  std::vector<std::string> ids;
  for (const auto& card : pile) ids.push_back(card["id"].get<std::string>());
  return ids;
}

// The first numbered deal whose top cards let the script below play what it means to: the
// top card of Tableau1 fits on that of Tableau0, Tableau5 shows an ace, and the card turned up
// on Tableau1 does not fit on Tableau2.
struct KeyboardDeal {
  solver::DealNumber number = 0;
  std::string t0, t1, t2, ace;
};
KeyboardDeal FindKeyboardDeal() {
  for (solver::DealNumber n = 1;; ++n) {
    const solver::Layout l = solver::DealLayout(solver::DealOrder(n));
    const auto top = [&l](int k) { return l.tableau[k].back(); };
    if (solver::FitsOnTableau(top(1), top(0)) && solver::RankOf(top(5)) == 1 &&
        !solver::FitsOnTableau(l.tableau[1][0], top(2)))
      return {n, GameCardName(top(0)), GameCardName(top(1)), GameCardName(top(2)),
              GameCardName(top(5))};
  }
}

// The focus starts on Tableau0.
TEST(KeyboardPlay, LegalMovesLandAndAnIllegalOneIsRefusedAsADragWouldBe) {
  const KeyboardDeal deal = FindKeyboardDeal();
  const std::string script =
      "tap PlayButton\nwait 2.5\n"
      // Tableau1's top onto Tableau0's: right, pick up, left, put down.
      "key right\nkey space\nframes 3\nkey left\nkey enter\nwait 1\nstate\n"
      // The ace to the last foundation: over to Tableau5, up to the top row, left past the
      // gap.
      "key right\nkey right\nkey right\nkey right\nkey right\nkey space\nframes 3\n"
      "key up\nkey left\nkey space\nwait 1\nstate\n"
      // The card turned up on Tableau1 onto Tableau2's top is refused and flies home.
      "key left\nkey left\nkey down\nkey space\nframes 3\nkey right\nkey space\nwait 1\nstate\n"
      // The stock (up from Tableau2 to Foundation2, right past the gap): a tap.
      "key up\nkey right\nkey right\nkey right\nkey space\nwait 1\nstate\n";
  const auto r = RunHeadless(script, {"--skip-splash", "--deal", std::to_string(deal.number)});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto s = r.States();
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(Ids(s[0]["piles"]["Tableau0"]), (std::vector<std::string>{deal.t0, deal.t1}));
  EXPECT_EQ(s[0]["piles"]["Tableau1"].back()["up"], true) << "the card left on top turns up";
  EXPECT_EQ(s[0]["moves"], 1);
  EXPECT_EQ(Ids(s[1]["piles"]["Foundation3"]), (std::vector<std::string>{deal.ace}));
  EXPECT_EQ(s[1]["moves"], 2);
  EXPECT_EQ(s[2]["piles"], s[1]["piles"]) << "the refused card is back where it was";
  EXPECT_EQ(s[2]["moves"], 2);
  EXPECT_EQ(s[2]["moving"], json::array());
  EXPECT_EQ(s[3]["piles"]["Waste"].size(), 1u) << "Space on the stock turns a card";
  EXPECT_EQ(s[3]["piles"]["Stock"].size(), s[2]["piles"]["Stock"].size() - 1);
}

TEST(KeyboardPlay, KeysLandingInsideAFlightLeaveALegalBoard) {
  // Pick up and put down at once, again and again, while the last flight is in the air.
  std::string script = "tap PlayButton\nwait 2.5\n";
  // Each pick-up comes two frames after the last put-down, inside its flight, where the board
  // refuses it as it refuses a finger's drag: the key then lets go, and the next Space picks
  // up again rather than putting down.
  const char* walks[] = {"key right\n", "key up\n", "key down\n", "key left\n"};
  for (int i = 0; i < 16; ++i)
    script += std::string(walks[i % 4]) + "key space\nframes 2\nkey right\nkey space\n";
  script += "wait 2\nstate\n";
  const auto r = RunHeadless(script, {"--skip-splash", "--seed", "7"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto s = r.States();
  ASSERT_EQ(s.size(), 1u);
  size_t cards = 0;
  for (const auto& [name, pile] : s[0]["piles"].items()) cards += pile.size();
  // In the piles, or in the keys' hand: nothing else is in the air once all has landed.
  EXPECT_EQ(cards + s[0]["moving"].size(), 52u);
  if (!s[0]["keyboardFocus"]["holding"].get<bool>()) {
    EXPECT_EQ(s[0]["moving"], json::array());
  }
  EXPECT_EQ(s[0]["queue"]["status"], "none");
}

TEST(KeyboardPlay, TabReachesTheControlsAClickCouldAndEnterPressesTheFocusedOne) {
  const auto r = RunHeadless(
      "key enter\nframes 2\nstate\n"            // no control has the focus: Enter is the board's
      "key tab\nkey enter\nwait 2.5\nstate\n",  // the start panel's one control: Play
      {"--skip-splash", "--seed", "7"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto s = r.States();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0]["piles"]["Tableau6"].size(), 0u) << "nothing dealt yet";
  EXPECT_EQ(s[1]["piles"]["Tableau6"].size(), 7u) << "Tab, Enter pressed PlayButton";
  EXPECT_EQ(s[1]["boardLocked"], false);
}

}  // namespace
