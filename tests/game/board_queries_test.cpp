// The board's queries for the assistants and its end-of-game checks, on arranged boards.

#include <string>
#include <vector>

#include "board/board_manager.h"
#include "board/foundation.h"
#include "board/stock.h"
#include "board/tableau.h"
#include "game_fixture.h"
#include "host/time.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"
#include "ui/base_panel.h"
#include "ui/ui_manager.h"

namespace {

using Cards = std::vector<std::string>;

Cards NamesOf(const std::vector<Card*>& cards) {
  Cards names;
  for (const Card* c : cards) names.push_back(c ? c->node()->name() : "(none)");
  return names;
}

Cards NamesOf(const std::vector<host::Node*>& nodes) {
  Cards names;
  for (const host::Node* n : nodes) names.push_back(n->name());
  return names;
}

class BoardQueriesTest : public GameTest {
 public:
  void SetUp() override {
    GameTest::SetUp();
    StartGame();
    EmptyBoard();
  }
};

TEST_F(BoardQueriesTest, TheWasteGivesAllItsCardsOrOnlyTheTopOne) {
  EXPECT_TRUE(board().GetCurrentWasteCards(true).empty());
  EXPECT_TRUE(board().GetCurrentWasteCards(false).empty());
  Put("Waste", {"clubs_Nine", "hearts_Four", "spades_Jack"});
  EXPECT_EQ(NamesOf(board().GetCurrentWasteCards(true)),
            (Cards{"clubs_Nine", "hearts_Four", "spades_Jack"}));
  EXPECT_EQ(NamesOf(board().GetCurrentWasteCards(false)), Cards{"spades_Jack"});
}

TEST_F(BoardQueriesTest, TheStockGivesItsCardsInTheOrderTheyWillTurn) {
  const auto stockCards = board().GetCurrentStockCards();
  EXPECT_EQ(NamesOf(stockCards), Ids("Stock"));
  EXPECT_EQ(stockCards.size(), 52u);
  Put("Tableau0", Ids("Stock"), false);
  EXPECT_TRUE(board().GetCurrentStockCards().empty());
}

TEST_F(BoardQueriesTest, TableauCardsAreTheFaceUpOnesInBoardOrder) {
  Put("Tableau5", {"clubs_Two"}, false);
  Put("Tableau5", {"hearts_Nine", "spades_Eight"});
  Put("Tableau1", {"diamonds_King"});
  Put("Tableau3", {"hearts_Two"}, false);
  EXPECT_EQ(NamesOf(board().GetTableauCards()),
            (Cards{"diamonds_King", "hearts_Nine", "spades_Eight"}));
}

TEST_F(BoardQueriesTest, TopCardsOfTableausAndFoundationsWithTheEmptyPiles) {
  std::vector<host::Node*> empty;
  EXPECT_TRUE(board().GetOnTopTableauCards(empty).empty());
  EXPECT_EQ(NamesOf(empty), (Cards{"Tableau0", "Tableau1", "Tableau2", "Tableau3", "Tableau4",
                                   "Tableau5", "Tableau6"}));
  Put("Tableau2", {"hearts_Nine", "spades_Eight"});
  Put("Tableau6", {"clubs_Two"}, false);
  Put("Foundation1", {"hearts_Ace", "hearts_Two"});
  EXPECT_EQ(NamesOf(board().GetOnTopTableauCards(empty)), (Cards{"spades_Eight", "clubs_Two"}));
  EXPECT_EQ(NamesOf(empty), (Cards{"Tableau0", "Tableau1", "Tableau3", "Tableau4", "Tableau5"}));
  EXPECT_EQ(NamesOf(board().GetOnTopTableauCards()), (Cards{"spades_Eight", "clubs_Two"}));
  EXPECT_EQ(NamesOf(board().GetFoundationCards(empty)), Cards{"hearts_Two"});
  EXPECT_EQ(NamesOf(empty), (Cards{"Foundation0", "Foundation2", "Foundation3"}));
}

// A drag in progress gives every pile an extra drop area among its children; a query made
// then (a landing's position check) still reports cards only.
TEST_F(BoardQueriesTest, ExtraDropAreasOfADragInProgressAreNoCards) {
  Put("Tableau2", {"hearts_Nine"});
  Put("Foundation0", {"clubs_Ace"});
  Put("Waste", {"spades_Jack"});
  Put("Tableau4", {"diamonds_Six"});
  const host::Vec2 from = VisiblePointOf("diamonds_Six");
  Press(from);
  MoveTo(from + host::Vec2{30, 30});
  MoveTo(from + host::Vec2{60, 60});
  ASSERT_GT(Node("Tableau2")->childCount(), 1);  // the card and the drag's drop area
  std::vector<host::Node*> empty;
  EXPECT_EQ(NamesOf(board().GetOnTopTableauCards(empty)), Cards{"hearts_Nine"});
  EXPECT_EQ(empty.size(), 6u);
  EXPECT_EQ(NamesOf(board().GetFoundationCards(empty)), Cards{"clubs_Ace"});
  EXPECT_EQ(NamesOf(board().GetCurrentWasteCards(false)), Cards{"spades_Jack"});
  Release(from);
}

TEST_F(BoardQueriesTest, AnIncompleteFoundationStopsTheCheckAndClearsTheWin) {
  Put("Foundation0", Suit("clubs", 12));
  Put("Foundation1", Suit("diamonds", 13));
  Put("Foundation2", Suit("hearts", 13));
  Put("Foundation3", Suit("spades", 13));
  Foundation* last = board().foundations[3];
  last->cgHighlight->alpha = 1;
  board().isGameWon = true;
  EXPECT_FALSE(board().CheckIfGameComplete());
  EXPECT_FALSE(board().isGameWon);
  EXPECT_EQ(last->cgHighlight->alpha, 1);  // later foundations are not examined

  Put("Foundation0", {"clubs_King"});
  EXPECT_TRUE(board().CheckIfGameComplete());
  EXPECT_TRUE(board().isGameWon);
  EXPECT_EQ(last->cgHighlight->alpha, 0);
}

struct OfferCase {
  const char* title;
  bool draw3, vegas;
  int leftInStockAndWaste;
  bool offered;
};

void PrintTo(const OfferCase& c, std::ostream* os) {
  *os << c.title;
}

class AutocompleteGate : public BoardQueriesTest,
                         public ::testing::WithParamInterface<OfferCase> {};

// Every tableau card face up; the rest of the deck on the foundations except what is left
// between stock and waste.
TEST_P(AutocompleteGate, WaitsForTheStockOnlyInDrawThreeAndVegas) {
  const OfferCase& c = GetParam();
  stats().isDraw3 = c.draw3;
  stats().scoreType = c.vegas ? ScoreType::vegas : ScoreType::normal;
  Put("Tableau0", {"spades_King", "hearts_Queen"});
  Put("Tableau1", {"hearts_King"});
  Put("Foundation0", Suit("clubs", 13));
  Put("Foundation1", Suit("diamonds", 13));
  const Cards hearts = Suit("hearts", 11);
  Put("Foundation2", Cards(hearts.begin(), hearts.end() - c.leftInStockAndWaste));
  Put("Waste", Cards(hearts.end() - c.leftInStockAndWaste, hearts.end()));
  Put("Foundation3", Suit("spades", 12));
  EXPECT_EQ(Ids("Stock"), Cards{});
  EXPECT_EQ(board().CheckIfGameCanBeAutocomplete(), c.offered);
  EXPECT_TRUE(board().tableauCardsExposed);
  EXPECT_FALSE(board().isGameWon);
}

INSTANTIATE_TEST_SUITE_P(Modes, AutocompleteGate,
                         ::testing::Values(OfferCase{"draw one, many left", false, false, 8, true},
                                           OfferCase{"draw three, two left", true, false, 2, false},
                                           OfferCase{"draw three, one left", true, false, 1, true},
                                           OfferCase{"Vegas, two left", false, true, 2, false},
                                           OfferCase{"Vegas, none left", false, true, 0, true}),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

TEST_F(BoardQueriesTest, AFaceDownTableauCardHoldsTheOfferBack) {
  Put("Tableau3", {"clubs_Two"}, false);
  Put("Tableau3", {"hearts_Nine"});
  board().tableauCardsExposed = true;
  EXPECT_FALSE(board().CheckIfGameCanBeAutocomplete());
  EXPECT_FALSE(board().tableauCardsExposed);
}

TEST_F(BoardQueriesTest, TheCheckOnALockedBoardChangesNothing) {
  Put("Tableau3", {"clubs_Two"}, false);
  board().tableauCardsExposed = true;
  board().LockBoard();
  EXPECT_FALSE(board().CheckIfGameCanBeAutocomplete());
  EXPECT_TRUE(board().tableauCardsExposed);
  EXPECT_FALSE(Node("NoMovePanel")->activeSelf());
  board().UnlockBoard();
}

TEST_F(BoardQueriesTest, TheNoMovesPanelPausesUntilThePlayerPlaysOn) {
  board().noMoreMovesPopup->SetActive(true);
  EXPECT_EQ(host::Time::timeScale(), 0);
  ASSERT_EQ(UIManager::instance->listPanel.size(), 1u);
  EXPECT_EQ(UIManager::instance->listPanel[0]->node()->name(), "NoMovePanel");
  // A second activation by a later check pushes nothing.
  board().noMoreMovesPopup->SetActive(true);
  EXPECT_EQ(UIManager::instance->listPanel.size(), 1u);
  Wait(0.4);
  Tap("ContinueButton");
  EXPECT_TRUE(board().probablyLostGameContinued);
  EXPECT_EQ(host::Time::timeScale(), 1);
  Wait(0.4);
  EXPECT_FALSE(Node("NoMovePanel")->activeSelf());
  EXPECT_TRUE(UIManager::instance->listPanel.empty());
}

TEST_F(BoardQueriesTest, TheNoMovesPanelStartsANewGame) {
  Put("Tableau0", Ids("Stock"), false);
  board().noMoreMovesPopup->SetActive(true);
  Wait(0.4);
  Tap("NoMovesNewGameButton");
  EXPECT_EQ(host::Time::timeScale(), 1);
  Wait(kDealTime);
  EXPECT_FALSE(Node("NoMovePanel")->activeSelf());
  EXPECT_EQ(Ids("Stock").size(), 24u);
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(Ids("Tableau" + std::to_string(k)).size(), static_cast<size_t>(k + 1));
}

}  // namespace
