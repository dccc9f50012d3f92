// A card put back sideways onto the twin of the card it lies on (a Jack from the Queen of
// clubs back onto the Queen of spades it came from) is a legal move: when it is the only
// one left, the board must not declare that no move is left and pause, whichever way the
// player then makes it. A hint still does not propose it, as it would only undo the move.

#include <string>
#include <vector>

#include "assist/hint_manager.h"
#include "board/board_manager.h"
#include "game_fixture.h"
#include "host/time.h"

namespace {

using Cards = std::vector<std::string>;

enum class Gesture { DragOntoThePile, DragOntoTheCard, Tap };

std::string GestureName(const ::testing::TestParamInfo<Gesture>& info) {
  switch (info.param) {
    case Gesture::DragOntoThePile:
      return "DragOntoThePile";
    case Gesture::DragOntoTheCard:
      return "DragOntoTheCard";
    case Gesture::Tap:
      return "Tap";
  }
  return "Unknown";
}

class LateralMove : public GameTest {
 public:
  // The Jack moved from the Queen of spades to the Queen of clubs; moving it back is the
  // only move left (the stock is out of play, a card lies face down under the Queen).
  void JackMovedSideways() {
    StartGame();
    EmptyBoard();
    ParkStock();
    Put({{"Tableau0", {"clubs_Two"}, false},
         {"Tableau0", {"spades_Queen", "hearts_Jack"}},
         {"Tableau1", {"clubs_Queen"}}});
    board().probablyLostGameContinued = false;  // the no-more-moves check is on
    Drag("hearts_Jack", "Tableau1");
    Wait(0.5);
    ASSERT_EQ(Ids("Tableau1"), (Cards{"clubs_Queen", "hearts_Jack"}));
  }
};

class LateralMoveTest : public LateralMove, public ::testing::WithParamInterface<Gesture> {};

TEST_P(LateralMoveTest, TheMoveBackOntoTheTwinIsLegalAndTheBoardStaysOpen) {
  JackMovedSideways();
  EXPECT_FALSE(board().noMoreMovesPopup->activeSelf()) << "a legal move is left";
  EXPECT_EQ(host::Time::timeScale(), 1);
  switch (GetParam()) {
    case Gesture::DragOntoThePile:
      Drag("hearts_Jack", "Tableau0");
      break;
    case Gesture::DragOntoTheCard:
      Drag("hearts_Jack", "spades_Queen");
      break;
    case Gesture::Tap:
      Tap("hearts_Jack");
      break;
  }
  Wait(0.5);
  EXPECT_EQ(Ids("Tableau0"), (Cards{"clubs_Two", "spades_Queen", "hearts_Jack"}));
  EXPECT_EQ(Ids("Tableau1"), Cards{"clubs_Queen"});
}

INSTANTIATE_TEST_SUITE_P(Gestures, LateralMoveTest,
                         ::testing::Values(Gesture::DragOntoThePile, Gesture::DragOntoTheCard,
                                           Gesture::Tap),
                         GestureName);

TEST_F(LateralMove, AHintDoesNotProposeToPutACardBackWhereItCameFrom) {
  JackMovedSideways();
  EXPECT_FALSE(HintManager::instance->SearchForPossibilitiesOfMove(false));
  EXPECT_TRUE(HintManager::instance->SearchForPossibilitiesOfMove(true));
}

}  // namespace
