// The top bar's counters through the game scene: every kind of move shows its points and
// count, the timer runs from the first move, stands still in a pause and ends at "∞", and a
// won game gets its bonuses once.

#include <string>
#include <vector>

#include "board/board_manager.h"
#include "board/stock.h"
#include "game_fixture.h"
#include "host/time.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"
#include "ui/no_move_panel.h"

namespace {

const std::string kInfinity = "\xE2\x88\x9E";

using Pile = PileSetup;

struct HudCase {
  const char* title;
  bool vegas;
  std::vector<Pile> setup;
  std::string card;    // dragged; empty: a tap on the stock
  std::string target;  // released over
  std::string scoreText, movesText;
};

void PrintTo(const HudCase& c, std::ostream* os) {
  *os << c.title;
}

class MatchHudTest : public GameTest {
 public:
  std::string Label(const std::string& name) {
    return Node(name)->GetComponent<host::TextLabel>()->text;
  }
  // The stock's cards left after the setup go face down under the given tableau.
  void EmptyStockInto(const std::string& pile) {
    std::vector<std::string> rest;
    for (host::Node* n : Node("Stock")->Children()) rest.push_back(n->name());
    Put(pile, rest, false);
  }
};

class MatchHud : public MatchHudTest, public ::testing::WithParamInterface<HudCase> {};

TEST_P(MatchHud, ShowsThePointsAndCountOfEveryKindOfMove) {
  const HudCase& c = GetParam();
  if (c.vegas) stats().OnVegasScoreToggleSetting(true);
  StartGame();
  EmptyBoard();
  for (const Pile& p : c.setup) {
    if (p.cards.empty())
      EmptyStockInto(p.name);
    else
      Put(p.name, p.cards, p.faceUp);
  }
  if (c.card.empty())
    Tap("Stock");
  else
    Drag(c.card, c.target);
  Wait(0.5);
  EXPECT_EQ(Label("ScoreText"), c.scoreText);
  EXPECT_EQ(Label("MovesText"), c.movesText);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MatchHud,
    ::testing::Values(
        HudCase{"waste to tableau",
                false,
                {{"Tableau0", {"spades_Eight"}}, {"Waste", {"hearts_Seven"}}},
                "hearts_Seven",
                "Tableau0",
                "5",
                "1"},
        HudCase{"waste to tableau in Vegas",
                true,
                {{"Tableau0", {"spades_Eight"}}, {"Waste", {"hearts_Seven"}}},
                "hearts_Seven",
                "Tableau0",
                "-52$",
                "1"},
        HudCase{"tableau to tableau, turning up the card left face down",
                false,
                {{"Tableau0", {"spades_Eight"}},
                 {"Tableau1", {"clubs_Two"}, false},
                 {"Tableau1", {"hearts_Seven"}}},
                "hearts_Seven",
                "Tableau0",
                "5",
                "1"},
        HudCase{"foundation to tableau",
                false,
                {{"Foundation0", {"hearts_Ace", "hearts_Two"}}, {"Tableau4", {"spades_Three"}}},
                "hearts_Two",
                "Tableau4",
                "-15",
                "1"},
        HudCase{"foundation to tableau in Vegas",
                true,
                {{"Foundation0", {"hearts_Ace", "hearts_Two"}}, {"Tableau4", {"spades_Three"}}},
                "hearts_Two",
                "Tableau4",
                "-57$",
                "1"},
        HudCase{"waste to foundation",
                false,
                {{"Waste", {"hearts_Ace"}}},
                "hearts_Ace",
                "Foundation0",
                "15",
                "1"},
        HudCase{"tableau to foundation in Vegas",
                true,
                {{"Tableau2", {"clubs_Ace"}}},
                "clubs_Ace",
                "Foundation1",
                "-47$",
                "1"},
        HudCase{"foundation to foundation",
                false,
                {{"Foundation0", {"hearts_Ace"}}},
                "hearts_Ace",
                "Foundation3",
                "0",
                "1"},
        HudCase{"a refused drop",
                false,
                {{"Tableau1", {"hearts_Seven"}}, {"Tableau2", {"diamonds_Eight"}}},
                "hearts_Seven",
                "Tableau2",
                "0",
                "0"},
        HudCase{"a stock turn", false, {}, "", "", "0", "1"},
        HudCase{"a recycle is no move",
                false,
                {{"Waste", {"hearts_Four", "clubs_Nine"}}, {"Tableau6", {}}},
                "",
                "",
                "0",
                "0"}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST_F(MatchHudTest, TheTimerStartsAtTheFirstMoveAndNotAgain) {
  StartGame();
  Wait(3);
  EXPECT_FALSE(stats().GameStart);
  EXPECT_EQ(Label("TimeText"), "00:00");
  Tap("Stock");
  EXPECT_TRUE(stats().GameStart);
  Wait(1.05);
  EXPECT_EQ(Label("TimeText"), "00:01");
  Tap("Stock");
  Wait(64);
  EXPECT_EQ(Label("TimeText"), "01:05");
  EXPECT_EQ(Label("MovesText"), "2");
}

TEST_F(MatchHudTest, TheTimerStandsStillWhileAPopupPausesTheBoard) {
  StartGame();
  Tap("Stock");
  Wait(2.05);
  EXPECT_EQ(Label("TimeText"), "00:02");
  board().noMoreMovesPopup->SetActive(true);
  EXPECT_EQ(host::Time::timeScale(), 0);
  Wait(30);
  EXPECT_EQ(Label("TimeText"), "00:02");
  Tap("ContinueButton");
  EXPECT_EQ(host::Time::timeScale(), 1);
  Wait(3);
  EXPECT_EQ(Label("TimeText"), "00:05");
}

TEST_F(MatchHudTest, TheTimerReadsInfinityAfterNinetyNineMinutes) {
  StartGame();
  Tap("Stock");
  // A second in the longest frames the engine runs: one tick each.
  auto second = [this] {
    for (int i = 0; i < 3; ++i) engine_->Step(1.0 / 3);
  };
  while (stats().TotalTime() < 5940) second();
  EXPECT_EQ(Label("TimeText"), "99:00");
  second();
  EXPECT_EQ(Label("TimeText"), kInfinity);
  for (int i = 0; i < 100; ++i) second();
  EXPECT_EQ(Label("TimeText"), kInfinity);
}

TEST_F(MatchHudTest, AWonGameIsDetectedOnceWithItsBonuses) {
  StartGame();
  EmptyBoard();
  const char* suits[] = {"clubs", "diamonds", "hearts", "spades"};
  const char* ranks[] = {"Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                         "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
  for (int s = 0; s < 4; ++s) {
    std::vector<std::string> run;
    for (int r = 0; r < (s == 3 ? 11 : 13); ++r)
      run.push_back(std::string(suits[s]) + "_" + ranks[r]);
    Put("Foundation" + std::to_string(s), run);
  }
  Put("Tableau3", {"spades_King"});
  // The queen waits in the stock: the first move turns it up and starts the timer.
  ASSERT_EQ(Ids("Stock"), std::vector<std::string>{"spades_Queen"});
  Tap("Stock");
  Wait(20);
  Drag("spades_Queen", "Foundation3");
  Wait(0.5);
  EXPECT_FALSE(board().isGameWon);
  Drag("spades_King", "Foundation3");
  Wait(0.5);

  ASSERT_TRUE(board().isGameWon);
  EXPECT_FALSE(stats().GameStart && stats().IsInvoking("updateTimer"));
  const float time = stats().TotalTime();
  EXPECT_GE(time, 20);
  EXPECT_EQ(stats().baseScore, 25);  // 15 from the waste, 10 from the tableau
  EXPECT_EQ(stats().timeBonus, static_cast<int>(500000.0f / time));
  EXPECT_EQ(stats().moveBonus, 50000 / 3);
  const int won = 25 + stats().timeBonus + stats().moveBonus;
  EXPECT_EQ(stats().score(), won);
  EXPECT_EQ(Label("ScoreText"), std::to_string(won));

  // Later checks and a second finish find the game already won.
  board().CheckIfGameCanBeAutocomplete();
  board().FinishGame();
  Wait(5);
  EXPECT_EQ(stats().score(), won);
  EXPECT_EQ(stats().TotalTime(), time);
}

}  // namespace
