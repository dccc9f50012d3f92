// Tap-to-move: a tapped card goes to the first legal foundation, else the first legal
// tableau, in the board's pile order; with no place it shakes and nothing is recorded.

#include <string>
#include <vector>

#include "animation/animation_queue_controller.h"
#include "board/board_manager.h"
#include "game_fixture.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"
#include "undo/save_manager.h"

namespace {

using Pile = PileSetup;

struct TapCase {
  const char* label;
  std::vector<Pile> position;
  std::string tapped;
  std::string expectedPile;                // where the tapped card rests afterwards
  std::vector<std::string> expectedCards;  // that pile's cards, bottom first
};

void PrintTo(const TapCase& c, std::ostream* os) {
  *os << c.label;
}

const std::vector<std::string> kHeartsToFour{"hearts_Ace", "hearts_Two", "hearts_Three",
                                             "hearts_Four"};

const TapCase kCases[] = {
    {"AceGoesToTheFirstEmptyFoundation",
     {{"Foundation0", {"clubs_Ace"}}, {"Tableau3", {"hearts_Ace"}}},
     "hearts_Ace",
     "Foundation1",
     {"hearts_Ace"}},
    {"FoundationBeforeTableau",
     {{"Foundation2", kHeartsToFour}, {"Tableau0", {"spades_Six"}}, {"Tableau1", {"hearts_Five"}}},
     "hearts_Five",
     "Foundation2",
     {"hearts_Ace", "hearts_Two", "hearts_Three", "hearts_Four", "hearts_Five"}},
    {"ACardCarryingCardsTakesThemToATableauNotAFoundation",
     {{"Foundation0", kHeartsToFour},
      {"Tableau0", {"hearts_Five", "spades_Four"}},
      {"Tableau1", {"clubs_Six"}}},
     "hearts_Five",
     "Tableau1",
     {"clubs_Six", "hearts_Five", "spades_Four"}},
    {"TheFirstFittingTableauInOrder",
     {{"Tableau1", {"hearts_Eight"}},
      {"Tableau4", {"diamonds_Eight"}},
      {"Tableau6", {"clubs_Seven"}}},
     "clubs_Seven",
     "Tableau1",
     {"hearts_Eight", "clubs_Seven"}},
    {"AKingOnFaceDownCardsGoesToTheFirstEmptyTableau",
     {{"Tableau0", {"spades_Two"}, false},
      {"Tableau0", {"spades_King"}},
      {"Tableau1", {"clubs_Two"}}},
     "spades_King",
     "Tableau2",
     {"spades_King"}},
    {"AKingOnTopOfTheWasteGoesToTheFirstEmptyTableau",
     {{"Waste", {"clubs_Three", "hearts_King"}}, {"Tableau0", {"clubs_Two"}}},
     "hearts_King",
     "Tableau1",
     {"hearts_King"}},
};

class TapToMoveTest : public GameTest, public ::testing::WithParamInterface<TapCase> {
 protected:
  void Arrange(const std::vector<Pile>& position) {
    StartGame();
    EmptyBoard();
    Put(position);
  }
};

TEST_P(TapToMoveTest, SendsTheCardToThePreferredPlace) {
  const TapCase& c = GetParam();
  Arrange(c.position);
  Tap(c.tapped);
  Wait(0.6);
  EXPECT_EQ(Ids(c.expectedPile), c.expectedCards);
  EXPECT_FALSE(queue().IsBusy());
  EXPECT_EQ(queue().cardsInMove, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TapToMoveTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.label); });

class TapWithoutPlaceTest : public TapToMoveTest {};

// No place: the card shakes where it is, and neither the history nor the counters change.
TEST_F(TapWithoutPlaceTest, AKingAtTheBottomOrACardFittingOnlyItsOwnPileStays) {
  Arrange({{"Tableau0", {"spades_King"}},
           {"Tableau3", {"diamonds_Five", "spades_Six"}},
           {"Tableau5", {"clubs_Nine"}}});
  const size_t history = SaveManager::instance->saveList.size();
  const int moves = stats().moves();
  const int score = stats().score();
  for (const char* card : {"spades_King", "diamonds_Five"}) {
    EXPECT_FALSE(board().TryAutoFitCard(CardNamed(card))) << card;
    Tap(card);
    Wait(0.4);
  }
  EXPECT_EQ(Ids("Tableau0"), (std::vector<std::string>{"spades_King"}));
  EXPECT_EQ(Ids("Tableau3"), (std::vector<std::string>{"diamonds_Five", "spades_Six"}));
  EXPECT_EQ(SaveManager::instance->saveList.size(), history);
  EXPECT_EQ(stats().moves(), moves);
  EXPECT_EQ(stats().score(), score);
  EXPECT_FALSE(queue().IsBusy());
}

// The first tap's operation lasts until its card has landed and the card it uncovered has
// turned; a second tap waits for both.
TEST_F(TapWithoutPlaceTest, ASecondTapWaitsForTheFlightAndTheFlip) {
  Arrange({{"Tableau0", {"clubs_Two"}, false},
           {"Tableau0", {"hearts_Six"}},
           {"Tableau1", {"spades_Seven"}},
           {"Tableau2", {"clubs_Five"}}});
  const int score = stats().score();
  Tap("hearts_Six");
  Tap("clubs_Five");
  EXPECT_EQ(queue().actionQueue.size(), 1u);
  EXPECT_EQ(Ids("Tableau2"), (std::vector<std::string>{"clubs_Five"}));
  Wait(1.0);
  EXPECT_EQ(Ids("Tableau1"),
            (std::vector<std::string>{"spades_Seven", "hearts_Six", "clubs_Five"}));
  EXPECT_EQ(Faces("Tableau0"), (std::vector<std::string>{"+clubs_Two"}));
  EXPECT_EQ(stats().score(), score + 5);
  EXPECT_EQ(stats().moves(), 2);
  EXPECT_FALSE(queue().IsBusy());
  EXPECT_TRUE(queue().actionQueue.empty());
}

}  // namespace
