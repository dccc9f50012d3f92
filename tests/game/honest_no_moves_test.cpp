// "No more moves" only where the game cannot go on: deals whose only way forward at some
// point is a card taken back from a foundation, played along the solver's winning line
// through the pointer, never see the popup and end won.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assist/autocomplete.h"
#include "board/board_manager.h"
#include "board/enums.h"
#include "board/foundation.h"
#include "game_fixture.h"
#include "interaction/card.h"
#include "solver/deal_number.h"
#include "solver/layout.h"
#include "solver/rules.h"
#include "solver/solver.h"

namespace {

struct WinningDeal {
  std::uint32_t deal;
  int draw;
};

void PrintTo(const WinningDeal& d, std::ostream* os) {
  *os << "deal " << d.deal << ", draw " << d.draw;
}

class HonestNoMoves : public GameTest, public testing::WithParamInterface<WinningDeal> {
 public:
  static std::string GameName(solver::CardId card) {
    static const char* const kSuits[] = {"clubs", "diamonds", "hearts", "spades"};
    static const char* const kRanks[] = {"Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                                         "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
    return std::string(kSuits[solver::SuitOf(card)]) + "_" + kRanks[solver::RankOf(card) - 1];
  }
  // The game's foundations are places, not suits: the one that holds the suit, else the
  // first empty one.
  std::string FoundationFor(solver::CardId card) {
    std::string empty;
    for (Foundation* f : board().foundations) {
      const Card* top = f->LastCard();
      if (!top && empty.empty()) empty = f->node()->name();
      if (top && static_cast<int>(top->cardColor) == solver::SuitOf(card)) return f->node()->name();
    }
    return empty;
  }
  bool Shown(const char* name) { return Node(name)->activeInHierarchy(); }
};

using HonestNoMovesInALostPosition = GameTest;

TEST_P(HonestNoMoves, AWinningLineNeverShowsTheNoMovesPanel) {
  const WinningDeal& d = GetParam();
  const solver::Rules rules = solver::StandardRules(d.draw);
  solver::Budget budget;
  budget.maxSeconds = 60;
  const solver::Result solved =
      solver::Solve(solver::DealLayout(solver::DealOrder(d.deal)), rules, budget);
  ASSERT_EQ(solved.verdict, solver::Verdict::Won);

  if (d.draw == 3) {
    Tap("SettingsButton");
    Wait(0.5);
    Tap("DrawButton");
    Tap("CloseButton");
    Wait(0.5);
  }
  StartGame();
  board().NewGameWithDealNumber(d.deal);
  Wait(kDealTime + 0.5);
  ASSERT_EQ(board().dealNumber, d.deal);
  int played = 0;
  for (const solver::Step& step : solved.line) {
    if (Autocomplete::instance->IsOfferShown()) break;
    if (step.kind == solver::Step::Kind::StockTap) {
      Tap("Stock");
    } else {
      const std::string target = step.to.kind == solver::PileKind::Foundation
                                     ? FoundationFor(step.card)
                                     : "Tableau" + std::to_string(step.to.index);
      Drag(GameName(step.card), target);
    }
    Wait(0.7);
    ++played;
    ASSERT_FALSE(Shown("NoMovePanel")) << "after step " << played << ", " << solver::StepText(step);
  }
  if (Autocomplete::instance->IsOfferShown()) {
    Tap("AutocompleteButton");
    Wait(20);
  }
  EXPECT_TRUE(board().isGameWon) << played << " of " << solved.line.size() << " steps played";
}

// Every top card red and the stock empty: the only move is the two of clubs back from its
// foundation onto the three of diamonds, and nothing follows it. The solver proves the
// position lost, and the popup says so at once.
TEST_F(HonestNoMovesInALostPosition, ShowsThePanelOnceTheSolverProvesIt) {
  StartGame();
  const std::vector<std::string> tops = {"diamonds_Three", "hearts_Nine",  "diamonds_Nine",
                                         "hearts_Five",    "hearts_Seven", "diamonds_Seven",
                                         "hearts_Jack"};
  Put("Foundation0", {"clubs_Ace", "clubs_Two"});
  std::vector<std::string> rest;
  for (solver::CardId c = 0; c < solver::kCards; ++c) {
    const std::string name = HonestNoMoves::GameName(c);
    if (name != "clubs_Ace" && name != "clubs_Two" &&
        std::find(tops.begin(), tops.end(), name) == tops.end())
      rest.push_back(name);
  }
  for (size_t i = 0; i < rest.size(); ++i) Put("Tableau" + std::to_string(i % 7), {rest[i]}, false);
  for (size_t i = 0; i < tops.size(); ++i) Put("Tableau" + std::to_string(i), {tops[i]});
  ASSERT_TRUE(Ids("Stock").empty());
  ASSERT_TRUE(board().AnyCardCanComeBackFromAFoundation());

  board().CheckIfGameCanBeAutocomplete();
  EXPECT_TRUE(Node("NoMovePanel")->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(FoundationCardsComeBack, HonestNoMoves,
                         testing::Values(WinningDeal{731, 1}, WinningDeal{1346, 3}),
                         [](const auto& tested) {
                           return "Deal" + std::to_string(tested.param.deal) + "Draw" +
                                  std::to_string(tested.param.draw);
                         });

}  // namespace
