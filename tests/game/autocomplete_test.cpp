// Autocomplete: the offer that pauses the game once per game when every tableau card is
// face up, and the routine that plays the rest home at double speed with the board locked.

#include <algorithm>
#include <string>
#include <vector>

#include "animation/animation_queue_controller.h"
#include "app/state_assist.h"
#include "assist/autocomplete.h"
#include "assist/hint_manager.h"
#include "board/board_manager.h"
#include "game_fixture.h"
#include "host/button.h"
#include "host/time.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"
#include "ui/ui_manager.h"

namespace {

class AutocompleteTest : public GameTest {
 protected:
  using Pile = PileSetup;

  // The position, the rest of the deck out of play, and the offer allowed again.
  void Arrange(const std::vector<Pile>& position) {
    GameTest::Arrange(position);
    Autocomplete::instance->canShowAgain = true;
  }

  bool OfferShown() { return Autocomplete::instance->IsOfferShown(); }

  static app::StateJson StateLine() {
    app::StateJson state;
    app::FillAutocompleteState(state);
    return state;
  }
};

TEST_F(AutocompleteTest, TheOfferPausesOnceAndClosingItKeepsItAwayUntilTheNextGame) {
  StartGame();
  Arrange({{"Tableau0", {"hearts_Six"}},
           {"Tableau1", {"spades_Seven"}},
           {"Tableau2", {"clubs_Five"}},
           {"Stock", {"diamonds_Two", "spades_Nine"}, false}});
  Tap("hearts_Six");
  Wait(0.5);
  ASSERT_TRUE(OfferShown());
  EXPECT_EQ(host::Time::timeScale(), 0);
  EXPECT_EQ(StateLine()["autocompleteOffer"], true);
  Tap("AutocompleteCloseButton");
  EXPECT_FALSE(OfferShown());
  EXPECT_EQ(StateLine()["autocompleteOffer"], false);
  EXPECT_EQ(host::Time::timeScale(), 1);
  Tap("clubs_Five");
  Wait(0.5);
  ASSERT_EQ(Ids("Tableau1"),
            (std::vector<std::string>{"spades_Seven", "hearts_Six", "clubs_Five"}));
  EXPECT_FALSE(OfferShown());
  EXPECT_EQ(host::Time::timeScale(), 1);
  board().NewGame();
  Wait(kDealTime + 0.5);
  EXPECT_TRUE(Autocomplete::instance->canShowAgain);
}

// Draw three: two cards left between stock and waste hold the offer back; one is few enough.
TEST_F(AutocompleteTest, DrawThreeOffersOnlyWithAtMostOneCardInStockAndWaste) {
  stats().isDraw3 = true;
  StartGame();
  Arrange({{"Tableau0", {"hearts_Six"}},
           {"Tableau1", {"spades_Seven"}},
           {"Tableau2", {"clubs_Five"}},
           {"Waste", {"clubs_Two", "diamonds_Four"}}});
  Tap("hearts_Six");
  Wait(0.5);
  EXPECT_FALSE(OfferShown());
  Tap("diamonds_Four");
  Wait(0.5);
  ASSERT_EQ(Ids("Tableau2"), (std::vector<std::string>{"clubs_Five", "diamonds_Four"}));
  EXPECT_TRUE(OfferShown());
}

// Accepting plays every card home: the panel goes, the board and the reset-game buttons are
// off and the game runs at double speed until the last foundation is full.
TEST_F(AutocompleteTest, AcceptingPlaysTheGameOutAtDoubleSpeedWithTheBoardLocked) {
  StartGame();
  Arrange({{"Foundation0", Suit("clubs", 12)},
           {"Foundation1", Suit("diamonds", 11)},
           {"Foundation2", Suit("hearts", 11)},
           {"Foundation3", Suit("spades", 11)},
           {"Tableau0", {"clubs_King"}},
           {"Tableau1", {"diamonds_King", "spades_Queen"}},
           {"Tableau3", {"hearts_Queen"}},
           {"Waste", {"diamonds_Queen"}},
           {"Stock", {"hearts_King"}, false},
           {"Tableau6", {"spades_King"}}});
  host::Node* buttonNode =
      Node("Tableau5")->parent()->AddChild(host::Node::Create("NewGameButton"));
  auto* resetButton = buttonNode->AddComponent<host::Button>();
  Autocomplete::instance->buttons = {resetButton};
  Tap("spades_Queen");
  Wait(0.5);
  ASSERT_EQ(Ids("Foundation3"), Suit("spades", 12));
  ASSERT_TRUE(OfferShown());

  Tap("AutocompleteButton");
  EXPECT_FALSE(OfferShown());
  Tap("HintButton");  // ignored: autocomplete moves the cards now
  EXPECT_FALSE(HintManager::instance->isInHintMode);
  EXPECT_TRUE(queue().actionQueue.empty());
  float highestScale = 0;
  bool buttonsOff = true, locked = true;
  for (int frame = 0; frame < 600 && !board().isGameWon; ++frame) {
    highestScale = std::max(highestScale, host::Time::timeScale());
    buttonsOff = buttonsOff && !resetButton->interactable;
    locked = locked && board().IsBoardLocked();
    Frames(1);
  }
  ASSERT_TRUE(board().isGameWon);
  EXPECT_EQ(highestScale, 2);
  EXPECT_TRUE(buttonsOff);
  EXPECT_TRUE(locked);
  EXPECT_EQ(Ids("Foundation0"), Suit("clubs", 13));
  EXPECT_EQ(Ids("Foundation1"), Suit("diamonds", 13));
  EXPECT_EQ(Ids("Foundation2"), Suit("hearts", 13));
  EXPECT_EQ(Ids("Foundation3"), Suit("spades", 13));
  Wait(0.5);
  EXPECT_EQ(host::Time::timeScale(), 0) << "the result panel keeps the board paused";
  EXPECT_EQ(UIManager::instance->listPanel.size(), 1u);
  EXPECT_TRUE(resetButton->interactable);
  EXPECT_FALSE(board().IsBoardLocked());
  EXPECT_FALSE(Autocomplete::instance->IsRunning());
}

// Every cycle taps the stock once, with its own snapshot and move, even when no card could be
// placed; the routine waits for the turned card before it tries the waste.
TEST_F(AutocompleteTest, EveryCycleTurnsTheStockOnceAndTheLastCardsComeFromIt) {
  StartGame();
  Arrange({{"Foundation0", Suit("clubs", 13)},
           {"Foundation1", Suit("diamonds", 13)},
           {"Foundation2", Suit("hearts", 11)},
           {"Foundation3", Suit("spades", 12)},
           {"Tableau0", {"hearts_Queen"}},
           {"Stock", {"spades_King", "hearts_King"}, false}});
  board().CheckIfGameCanBeAutocomplete();
  ASSERT_TRUE(OfferShown());
  const int moves = stats().moves();
  Tap("AutocompleteButton");
  for (int frame = 0; frame < 900 && !board().isGameWon; ++frame) Frames(1);
  ASSERT_TRUE(board().isGameWon);
  EXPECT_EQ(Ids("Foundation2"), Suit("hearts", 13));
  EXPECT_EQ(Ids("Foundation3"), Suit("spades", 13));
  // Three placed cards and at least the two stock turns that brought the Kings out.
  EXPECT_GE(stats().moves(), moves + 5);
}

}  // namespace
