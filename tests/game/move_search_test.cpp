// The move search: every move of the board in its fixed order, in hint mode (the waste's
// top card only, no stock) and in full mode (every waste and stock card), and the
// no-more-moves panel that the position check shows when the full search finds nothing.

#include <string>
#include <vector>

#include "assist/hint_manager.h"
#include "board/board_manager.h"
#include "game_fixture.h"
#include "interaction/card.h"
#include "ui/behaviour_settings.h"

namespace {

class MoveSearchTest : public GameTest {
 protected:
  using Pile = PileSetup;

  void Arrange(const std::vector<Pile>& position) {
    StartGame();
    EmptyBoard();
    ParkStock();
    Put(position);
  }

  // "card>destination" per move, in queue order; a "+" marks a move that carries the cards
  // lying on its card.
  std::vector<std::string> Search(bool full) {
    HintManager& hints = *HintManager::instance;
    const bool found = hints.SearchForPossibilitiesOfMove(full);
    EXPECT_EQ(found, !hints.hintMoves.empty());
    std::vector<std::string> moves;
    for (const HintMove& m : hints.hintMoves) {
      EXPECT_EQ(m.customHintElement, nullptr);
      moves.push_back(m.card->node()->name() + ">" + m.destParent->name() +
                      (m.parentCardsBelow ? "+" : ""));
    }
    return moves;
  }

  using Moves = std::vector<std::string>;
};

TEST_F(MoveSearchTest, WasteMovesFirstThenAnAceOncePerEmptyFoundation) {
  Arrange(
      {{"Waste", {"diamonds_Nine"}}, {"Tableau0", {"spades_Ten"}}, {"Tableau1", {"hearts_Ace"}}});
  EXPECT_EQ(Search(false),
            (Moves{"diamonds_Nine>spades_Ten+", "hearts_Ace>Foundation0", "hearts_Ace>Foundation1",
                   "hearts_Ace>Foundation2", "hearts_Ace>Foundation3"}));
  // One stacking step below the card it goes on; a foundation move lands on the pile itself.
  const HintMove& onTen = HintManager::instance->hintMoves.front();
  EXPECT_FLOAT_EQ(onTen.offset.y,
                  -BehaviourSettings::CalculateCardsOffset(onTen.card->size.y) * ScaleFactor());
  EXPECT_EQ(HintManager::instance->hintMoves.back().offset, (host::Vec3{}));
}

TEST_F(MoveSearchTest, FullModeTriesEveryWasteAndStockCardInOrder) {
  Arrange({{"Foundation0", {"spades_Ace"}},
           {"Waste", {"spades_Two", "hearts_Nine"}},
           {"Stock", {"diamonds_Nine", "spades_Three"}},
           {"Tableau0", {"clubs_Ten"}}});
  EXPECT_EQ(Search(false), (Moves{"hearts_Nine>clubs_Ten+"}));
  EXPECT_EQ(Search(true),
            (Moves{"spades_Two>spades_Ace", "hearts_Nine>clubs_Ten+", "diamonds_Nine>clubs_Ten+"}));
}

TEST_F(MoveSearchTest, KingsAtTheBottomStayAndOthersGoToEveryEmptyTableau) {
  Arrange({{"Tableau0", {"spades_King"}},
           {"Tableau1", {"clubs_Two"}, false},
           {"Tableau1", {"hearts_King"}}});
  EXPECT_EQ(Search(false),
            (Moves{"hearts_King>Tableau2+", "hearts_King>Tableau3+", "hearts_King>Tableau4+",
                   "hearts_King>Tableau5+", "hearts_King>Tableau6+"}));
}

TEST_F(MoveSearchTest, AKingAloneInTheWasteIsNotProposedButOneOnTopOfOthersIs) {
  Arrange({{"Waste", {"clubs_King"}},
           {"Tableau0", {"hearts_Two"}},
           {"Tableau1", {"hearts_Three"}},
           {"Tableau2", {"hearts_Four"}},
           {"Tableau3", {"hearts_Five"}},
           {"Tableau4", {"hearts_Six"}}});
  EXPECT_EQ(Search(false), Moves{});
  Put("Waste", {"clubs_Seven", "clubs_King"});
  EXPECT_EQ(Search(false), (Moves{"clubs_King>Tableau5+", "clubs_King>Tableau6+"}));
}

TEST_F(MoveSearchTest, RunsMoveFromAnyFaceUpCardButNeverOntoTheirOwnPile) {
  Arrange({{"Tableau0", {"diamonds_Ten", "clubs_Nine", "hearts_Eight"}},
           {"Tableau1", {"hearts_Ten"}},
           {"Tableau2", {"spades_Nine"}}});
  EXPECT_EQ(Search(false), (Moves{"clubs_Nine>hearts_Ten+", "hearts_Eight>spades_Nine+",
                                  "spades_Nine>hearts_Ten+"}));
}

// A card that has just left a face-up card is not proposed straight back onto it; the same
// position arranged without that history proposes the move.
TEST_F(MoveSearchTest, ACardIsNotProposedBackOntoTheCardItCameFrom) {
  Arrange({{"Tableau0", {"hearts_Seven", "spades_Six"}}, {"Tableau1", {"diamonds_Seven"}}});
  Tap("spades_Six");
  Wait(0.6);
  ASSERT_EQ(Ids("Tableau1"), (std::vector<std::string>{"diamonds_Seven", "spades_Six"}));
  EXPECT_EQ(Search(false), Moves{});
  CardNamed("spades_Six")->lastGoodParametres.lastCardAbove = nullptr;
  EXPECT_EQ(Search(false), (Moves{"spades_Six>hearts_Seven+"}));
}

TEST_F(MoveSearchTest, NoMoveLeavesTheQueueEmpty) {
  Arrange({{"Tableau0", {"clubs_Queen"}}, {"Tableau1", {"hearts_Four"}}});
  EXPECT_FALSE(HintManager::instance->SearchForPossibilitiesOfMove(true));
  EXPECT_TRUE(HintManager::instance->hintMoves.empty());
}

// The position check after a landing: while a tableau card lies face down, a board without
// any move shows the no-more-moves panel; after the player chooses to play on it stays away.
TEST_F(MoveSearchTest, ALandingThatLeavesNoMoveShowsTheNoMovesPanel) {
  Arrange({{"Tableau0", {"clubs_Queen"}, false},
           {"Tableau0", {"hearts_Four"}},
           {"Tableau1", {"clubs_Five"}},
           {"Tableau2", {"diamonds_Jack"}, false},
           {"Tableau2", {"spades_Two"}}});
  board().probablyLostGameContinued = false;
  Tap("hearts_Four");
  Wait(0.6);
  ASSERT_EQ(Ids("Tableau1"), (std::vector<std::string>{"clubs_Five", "hearts_Four"}));
  EXPECT_TRUE(board().noMoreMovesPopup->activeSelf());
}

TEST_F(MoveSearchTest, ALandingThatLeavesAMoveShowsNoPanel) {
  Arrange({{"Tableau0", {"clubs_Queen"}, false},
           {"Tableau0", {"hearts_Four"}},
           {"Tableau1", {"clubs_Five"}},
           {"Tableau2", {"spades_Three"}}});
  board().probablyLostGameContinued = false;
  Tap("hearts_Four");
  Wait(0.6);
  ASSERT_EQ(Ids("Tableau1"), (std::vector<std::string>{"clubs_Five", "hearts_Four"}));
  EXPECT_FALSE(board().noMoreMovesPopup->activeSelf());
}

}  // namespace
