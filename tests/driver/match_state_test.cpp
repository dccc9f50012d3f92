// The state line's keys of the game in progress, driven by taps through the driver.

#include <algorithm>
#include <string>
#include <vector>

#include "upturn_process.h"

namespace {

using driver_test::RunHeadless;
using json = nlohmann::ordered_json;

// The documented order of the keys that the match and the undo history fill, with their
// neighbours.
const std::vector<std::string> kOrder{
    "piles",       "moving",   "score",     "vegasScore", "moves",     "scoreText",
    "movesText",   "timeText", "gameStart", "isGameWon",  "isDraw3",   "scoreType",
    "boardLocked", "queue",    "undo",      "undoBytes",  "stockLimit"};

std::vector<std::string> KeysAmong(const json& state, const std::vector<std::string>& wanted) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : state.items())
    if (std::find(wanted.begin(), wanted.end(), key) != wanted.end()) keys.push_back(key);
  return keys;
}

TEST(MatchState, CountersLabelsAndHistoryFollowAMoveAndItsUndo) {
  const auto states = RunHeadless(
                          "tap PlayButton\nwait 2.5\nstate\n"
                          "tap Stock\nwait 1.1\nstate\n"
                          "tap UndoButton\nwait 0.5\nstate\n"
                          "tap UndoButton\nframes 1\nstate\n",
                          {"--skip-splash", "--seed", "7"})
                          .States();
  ASSERT_EQ(states.size(), 4u);
  const json& dealt = states[0];
  EXPECT_EQ(KeysAmong(dealt, kOrder), kOrder);
  EXPECT_EQ(dealt["score"], 0);
  EXPECT_EQ(dealt["vegasScore"], -52);
  EXPECT_EQ(dealt["moves"], 0);
  EXPECT_EQ(dealt["timeText"], "00:00");
  EXPECT_EQ(dealt["gameStart"], false);
  EXPECT_EQ(dealt["isGameWon"], false);
  EXPECT_EQ(dealt["isDraw3"], false);
  EXPECT_EQ(dealt["scoreType"], "normal");
  EXPECT_EQ(dealt["undo"], 0);

  const json& turned = states[1];
  EXPECT_EQ(turned["moves"], 1);
  EXPECT_EQ(turned["movesText"], "1");
  EXPECT_EQ(turned["scoreText"], "0");
  EXPECT_EQ(turned["timeText"], "00:01");
  EXPECT_EQ(turned["gameStart"], true);
  EXPECT_EQ(turned["undo"], 1);
  EXPECT_GT(turned["undoBytes"], 0);
  EXPECT_EQ(turned["labels"]["MovesText"], "1");

  const json& undone = states[2];
  EXPECT_EQ(undone["undo"], 0);
  EXPECT_EQ(undone["undoBytes"], 0);
  EXPECT_EQ(undone["moves"], 0);
  EXPECT_EQ(undone["piles"]["Stock"], dealt["piles"]["Stock"]);
  EXPECT_EQ(undone["piles"]["Waste"], json::array());
  EXPECT_EQ(undone["stockState"], false);

  EXPECT_EQ(states[3]["log"], json::array({"No moves to undo"}));
}

}  // namespace
