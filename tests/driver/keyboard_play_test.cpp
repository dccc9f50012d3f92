// Playing with the keyboard alone: arrows move the focus over the piles, Space or Enter
// picks up and puts down with a drag's rules, and on the stock turns a card.

#include <string>

#include "upturn_process.h"

namespace {

using driver_test::RunHeadless;
using json = nlohmann::ordered_json;

std::vector<std::string> Ids(const json& pile) {
  std::vector<std::string> ids;
  for (const auto& card : pile) ids.push_back(card["id"].get<std::string>());
  return ids;
}

// Seed 7 deals hearts_Six on Tableau0, spades_Five on Tableau1, hearts_Five on Tableau2,
// diamonds_Ace on Tableau5; the focus starts on Tableau0.
TEST(KeyboardPlay, LegalMovesLandAndAnIllegalOneIsRefusedAsADragWouldBe) {
  const std::string script =
      "tap PlayButton\nwait 2.5\n"
      // spades_Five onto hearts_Six: right, pick up, left, put down.
      "key right\nkey space\nframes 3\nkey left\nkey enter\nwait 1\nstate\n"
      // diamonds_Ace to the last foundation: over to Tableau5, up to the top row, left
      // past the gap.
      "key right\nkey right\nkey right\nkey right\nkey right\nkey space\nframes 3\n"
      "key up\nkey left\nkey space\nwait 1\nstate\n"
      // hearts_Jack onto hearts_Five is refused and flies home.
      "key left\nkey left\nkey down\nkey space\nframes 3\nkey right\nkey space\nwait 1\nstate\n"
      // The stock (up from Tableau2 to Foundation2, right past the gap): a tap.
      "key up\nkey right\nkey right\nkey right\nkey space\nwait 1\nstate\n";
  const auto r = RunHeadless(script, {"--skip-splash", "--seed", "7"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto s = r.States();
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(Ids(s[0]["piles"]["Tableau0"]),
            (std::vector<std::string>{"hearts_Six", "spades_Five"}));
  EXPECT_EQ(s[0]["piles"]["Tableau1"].back()["up"], true) << "the card left on top turns up";
  EXPECT_EQ(s[0]["moves"], 1);
  EXPECT_EQ(Ids(s[1]["piles"]["Foundation3"]), (std::vector<std::string>{"diamonds_Ace"}));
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
  // Each pick-up comes two frames after the last put-down, inside its flight.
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
  EXPECT_EQ(cards, 52u);
  EXPECT_EQ(s[0]["moving"], json::array());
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
