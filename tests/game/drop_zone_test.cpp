// Drop rules of tableaus and foundations, their points, locks and extra drop areas,
// played by dragging through the pointer event system.

#include <algorithm>

#include "board/board_manager.h"
#include "board/foundation.h"
#include "board/tableau.h"
#include "game_fixture.h"
#include "host/engine.h"
#include "host/log.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"
#include "undo/save_manager.h"

namespace {

struct Pile {
  std::string name;
  std::vector<std::string> faceUp;
};

struct DropCase {
  const char* title;
  std::vector<Pile> setup;
  std::string card;    // dragged
  std::string target;  // pile released over
  bool accepted;
  int score, vegas, moves;  // changes
};

void PrintTo(const DropCase& c, std::ostream* os) {
  *os << c.title;
}

class DropRule : public GameTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropRule, JudgesScoresAndCounts) {
  const DropCase& c = GetParam();
  StartGame();
  EmptyBoard();
  std::string from;
  for (const Pile& p : c.setup) {
    Put(p.name, p.faceUp);
    if (std::find(p.faceUp.begin(), p.faceUp.end(), c.card) != p.faceUp.end()) from = p.name;
  }
  ASSERT_FALSE(from.empty());
  const auto fromBefore = Ids(from), targetBefore = Ids(c.target);
  const int score = stats().score(), vegas = stats().vegasScore(), moves = stats().moves();

  Drag(c.card, c.target);
  Wait(0.35);

  EXPECT_TRUE(Ids("UndoHolder").empty());
  if (c.accepted) {
    const auto after = Ids(c.target);
    ASSERT_FALSE(after.empty());
    EXPECT_NE(std::find(after.begin(), after.end(), c.card), after.end()) << c.title;
    EXPECT_EQ(after.size() + Ids(from).size(), targetBefore.size() + fromBefore.size());
  } else {
    EXPECT_EQ(Ids(from), fromBefore) << c.title;
    EXPECT_EQ(Ids(c.target), targetBefore) << c.title;
  }
  EXPECT_EQ(stats().score() - score, c.score) << c.title;
  EXPECT_EQ(stats().vegasScore() - vegas, c.vegas) << c.title;
  EXPECT_EQ(stats().moves() - moves, c.moves) << c.title;
  EXPECT_EQ(stats().GameStart, c.moves > 0) << c.title;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DropRule,
    ::testing::Values(
        DropCase{"red seven on black eight",
                 {{"Tableau0", {"spades_Eight"}}, {"Tableau1", {"hearts_Seven"}}},
                 "hearts_Seven",
                 "Tableau0",
                 true,
                 0,
                 0,
                 1},
        DropCase{"red seven on red eight",
                 {{"Tableau0", {"diamonds_Eight"}}, {"Tableau1", {"hearts_Seven"}}},
                 "hearts_Seven",
                 "Tableau0",
                 false,
                 0,
                 0,
                 0},
        DropCase{"black seven on black eight",
                 {{"Tableau0", {"spades_Eight"}}, {"Tableau1", {"clubs_Seven"}}},
                 "clubs_Seven",
                 "Tableau0",
                 false,
                 0,
                 0,
                 0},
        DropCase{"king with a run on it to an empty tableau",
                 {{"Tableau1", {"spades_Three", "hearts_King", "clubs_Queen"}}},
                 "hearts_King",
                 "Tableau0",
                 true,
                 0,
                 0,
                 1},
        DropCase{"queen to an empty tableau",
                 {{"Tableau1", {"hearts_Queen"}}},
                 "hearts_Queen",
                 "Tableau0",
                 false,
                 0,
                 0,
                 0},
        DropCase{"waste card to a tableau",
                 {{"Tableau0", {"spades_Eight"}}, {"Waste", {"hearts_Seven"}}},
                 "hearts_Seven",
                 "Tableau0",
                 true,
                 5,
                 0,
                 1},
        DropCase{"ace from the waste to an empty foundation",
                 {{"Waste", {"hearts_Ace"}}},
                 "hearts_Ace",
                 "Foundation0",
                 true,
                 15,
                 5,
                 1},
        DropCase{"two of hearts on the ace of hearts",
                 {{"Foundation1", {"hearts_Ace"}}, {"Tableau3", {"hearts_Two"}}},
                 "hearts_Two",
                 "Foundation1",
                 true,
                 10,
                 5,
                 1},
        DropCase{"two of hearts on the ace of diamonds",
                 {{"Foundation1", {"diamonds_Ace"}}, {"Tableau3", {"hearts_Two"}}},
                 "hearts_Two",
                 "Foundation1",
                 false,
                 0,
                 0,
                 0},
        DropCase{"a two-card stack never goes on a foundation",
                 {{"Foundation1", {"hearts_Ace"}}, {"Tableau3", {"hearts_Two", "clubs_Ace"}}},
                 "hearts_Two",
                 "Foundation1",
                 false,
                 0,
                 0,
                 0},
        DropCase{"a queen on an empty foundation",
                 {{"Tableau3", {"hearts_Queen"}}},
                 "hearts_Queen",
                 "Foundation2",
                 false,
                 0,
                 0,
                 0},
        DropCase{"a card taken back from a foundation",
                 {{"Foundation0", {"hearts_Ace", "hearts_Two"}}, {"Tableau4", {"spades_Three"}}},
                 "hearts_Two",
                 "Tableau4",
                 true,
                 -15,
                 -5,
                 1},
        // Nets nothing in either scoring; the design paid $5 for every such move.
        DropCase{"an ace moved to another foundation",
                 {{"Foundation0", {"hearts_Ace"}}},
                 "hearts_Ace",
                 "Foundation3",
                 true,
                 0,
                 0,
                 1},
        DropCase{"the waste takes nothing",
                 {{"Waste", {"clubs_Nine"}}, {"Tableau2", {"hearts_Eight"}}},
                 "hearts_Eight",
                 "Waste",
                 false,
                 0,
                 0,
                 0}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

using DropZoneTest = GameTest;

// The design judged it again and paid $5 and a move each time, without limit.
TEST_F(DropZoneTest, ACardPutBackOnItsOwnFoundationCountsNothing) {
  StartGame();
  EmptyBoard();
  Put("Foundation0", {"hearts_Ace"});
  const int score = stats().score(), vegas = stats().vegasScore();
  // Lift and release over the same foundation.
  const host::Vec2 at = VisiblePointOf("hearts_Ace");
  Press(at);
  for (int i = 1; i <= 4; ++i) MoveTo(at + host::Vec2{0, 8.0f * i});
  Release(at);
  Wait(0.35);
  EXPECT_EQ(Ids("Foundation0"), (std::vector<std::string>{"hearts_Ace"}));
  EXPECT_EQ(stats().score(), score);
  EXPECT_EQ(stats().vegasScore(), vegas);
  EXPECT_EQ(stats().moves(), 0);
  EXPECT_EQ(SaveManager::instance->saveList.size(), 0u);
}

TEST_F(DropZoneTest, AFoundationFlashesOnlyForACardsFirstVisit) {
  StartGame();
  EmptyBoard();
  Put("Tableau0", {"spades_Two"});
  Put("Tableau1", {"hearts_Ace"});
  auto* f = Node("Foundation0")->GetComponent<Foundation>();
  Drag("hearts_Ace", "Foundation0");
  Wait(0.25);
  EXPECT_FLOAT_EQ(f->cgHighlight->alpha, 1);
  Wait(0.15);
  EXPECT_FLOAT_EQ(f->cgHighlight->alpha, 0);
  // Back to a tableau and home again: no flash this time.
  Drag("hearts_Ace", "Tableau0");
  Wait(0.4);
  ASSERT_EQ(Ids("Tableau0").back(), "hearts_Ace");
  Drag("hearts_Ace", "Foundation0");
  for (int i = 0; i < 24; ++i) {
    Frames(1);
    EXPECT_FLOAT_EQ(f->cgHighlight->alpha, 0);
  }
  EXPECT_EQ(Ids("Foundation0"), (std::vector<std::string>{"hearts_Ace"}));
}

int RaycastHelpers(host::Engine& engine) {
  int n = 0;
  for (host::Node* top : engine.TopLevelNodes())
    top->Walk([&](const host::Node& node) {
      if (node.tag() == "RaycastHelper" && !node.isDestroyPending()) ++n;
      return true;
    });
  return n;
}

TEST_F(DropZoneTest, ExtraDropAreasLiveOnlyWhileAFingerDrags) {
  StartGame();
  for (int drag = 0; drag < 2; ++drag) {
    const host::Node* top = Node("Tableau" + std::to_string(6 - drag))->Children().back();
    const host::Vec2 card = VisiblePointOf(top->name());
    Press(card);
    for (int i = 1; i <= 4; ++i) MoveTo(card + host::Vec2{0, 30.0f * i});
    // One per pile that takes drops: seven tableaus, four foundations and the waste.
    EXPECT_EQ(RaycastHelpers(*engine_), 12);
    Release(card + host::Vec2{0, 120});
    Frames(1);
    EXPECT_EQ(RaycastHelpers(*engine_), 0);
    Wait(0.4);
  }
}

TEST_F(DropZoneTest, APileIgnoresThePointerWhileACardFliesToIt) {
  StartGame();
  EmptyBoard();
  Put("Tableau0", {"spades_Eight"});
  Put("Tableau1", {"hearts_Seven"});
  auto* zone = Node("Tableau0")->GetComponent<Tableau>();
  Drag("hearts_Seven", "Tableau0");
  EXPECT_FALSE(zone->canvasGroup->blocksPointer);
  Wait(0.2);  // 90 % of the 0.25 s flight
  EXPECT_FALSE(zone->canvasGroup->blocksPointer);
  Wait(0.05);
  EXPECT_TRUE(zone->canvasGroup->blocksPointer);
}

TEST_F(DropZoneTest, ACardWithoutCardBehaviourIsReportedAndChangesNothing) {
  StartGame();
  std::vector<std::string> errors;
  const int sink = host::Log::AddSink([&](host::LogLevel level, const std::string& line) {
    if (level == host::LogLevel::Error) errors.push_back(line);
  });
  const auto before = Ids("Tableau0");
  board().tableaus[0]->OnDrop(static_cast<Card*>(nullptr));
  board().foundations[0]->OnDrop(static_cast<Card*>(nullptr));
  host::Log::RemoveSink(sink);
  EXPECT_EQ(errors, (std::vector<std::string>(2, "There is no Card component in dropped object")));
  EXPECT_EQ(Ids("Tableau0"), before);
}

}  // namespace
