// The cheap proof of loss: it must hold on small positions that the exhaustive search finds
// lost, and it must never fire on a position from which the game is won.
#include <gtest/gtest.h>

#include "reference_game.h"
#include "solver/dead_position.h"
#include "solver/deal_number.h"
#include "solver/king_entries.h"
#include "solver/relaxed_game.h"
#include "solver/solver.h"

namespace solver {
namespace {

using detail::ProvedDead;
using detail::SearchState;
using testing::ExhaustiveVerdict;
using testing::ParseLayout;
using testing::RandomEndgame;
using testing::ReferenceGame;

constexpr DealNumber kDeals = testing::Scaled(40, 8);
constexpr unsigned kEndgames = testing::Scaled(60, 10);

// Every proof of loss: the one a search asks always, and the count of empty piles it asks
// where that pays.
bool DeadAt(const Layout& layout, const Rules& rules) {
  SearchState state;
  state.Load(layout, rules);
  return ProvedDead(state) || detail::KingEntriesStuck(detail::RelaxedGame(state));
}

TEST(DeadPosition, ProvesLostWhatTheExhaustiveSearchFindsLost) {
  const char* positions[] = {
      // The two of clubs covers the three that covers the ace: it needs a red three, and
      // the red cards are home under their kings, which no pile can ever take.
      "F: 0 13 13 13\nT0: #AC #3C 2C\nT1: KC\nT2: 7C\nT3: 8C\nT4: 9C\nT5: TC\nT6: QC\n"
      "S: 4C 5C 6C JC\n",
      // The king of clubs covers the ace and needs an empty pile, and every other pile
      // holds a club that can leave only once the ace is home.
      "F: 0 13 13 13\nT0: #AC KC\nT1: 2C\nT2: 3C\nT3: 4C\nT4: 5C\nT5: 6C\nT6: 7C\n"
      "S: 8C 9C TC JC QC\n",
  };
  for (const char* text : positions) {
    SCOPED_TRACE(text);
    const Layout layout = ParseLayout(text);
    ASSERT_EQ(ValidateLayout(layout), "");
    for (const Rules& rules : {StandardRules(1), StandardRules(3)}) {
      EXPECT_TRUE(DeadAt(layout, rules));
      EXPECT_EQ(ExhaustiveVerdict(layout, rules, 2000000), Verdict::Lost);
      EXPECT_EQ(Solve(layout, rules).nodes, 0u);
    }
  }
}

// Stock and waste cards that no tap can bring to the top of the waste: the answer changes
// with the draw and with the recycles left, and the exhaustive search agrees each time.
TEST(DeadPosition, KnowsWhichTalonCardsCanBeTurnedToTheTop) {
  struct Case {
    const char* text;
    Rules rules;
    bool dead;
  };
  // Every pile holds a club that waits for the ace, and no pile can empty for a king.
  const char* aceFirstInStock =
      "F: 0 13 13 13\nT0: 2C\nT1: 3C\nT2: 4C\nT3: 5C\nT4: 6C\nT5: 7C\nT6: 8C\n"
      "S: AC 9C TC JC QC KC\n";
  const char* aceUnderTheWaste =
      "F: 0 13 13 13\nT0: 2C\nT1: 3C\nT2: 4C\nT3: 5C\nT4: 6C\nT5: 7C\nT6: 8C\n"
      "W: AC 9C\nS: TC JC QC KC\n";
  // Draw three turns the ace first of its group, under two clubs that wait for it; the king
  // of hearts before it goes home, so that after a recycle the ace is last of its group.
  const char* aceBehindAPlayableCard =
      "F: 0 13 12 13\nT0: 2C\nT1: 3C\nT2: 4C\nT3: 5C\nT4: 6C\nT5: 7C\nT6: 8C\n"
      "S: 9C TC KH AC JC QC KC\n";
  const Case cases[] = {
      {aceFirstInStock, StandardRules(3), true},
      {aceFirstInStock, StandardRules(1), false},
      {aceFirstInStock, VegasRules(3), true},
      {aceUnderTheWaste, Rules{1, 0}, true},
      {aceUnderTheWaste, Rules{3, 0}, true},
      {aceUnderTheWaste, StandardRules(1), false},
      {aceUnderTheWaste, StandardRules(3), true},
      {aceBehindAPlayableCard, StandardRules(3), false},
      {aceBehindAPlayableCard, Rules{3, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + RulesName(c.rules));
    const Layout layout = ParseLayout(c.text);
    ASSERT_EQ(ValidateLayout(layout), "");
    EXPECT_EQ(DeadAt(layout, c.rules), c.dead);
    // Once a pile empties, the full foundations can come back and the exhaustive search
    // has too many positions to visit: the solver's win (its lines are replayed elsewhere)
    // shows those positions alive.
    if (c.dead)
      EXPECT_EQ(ExhaustiveVerdict(layout, c.rules, 2000000), Verdict::Lost);
    else
      EXPECT_EQ(Solve(layout, c.rules).verdict, Verdict::Won);
  }
}

// Small random endgames of every rule set: the proof never calls dead one that the
// exhaustive search (which knows nothing of the proof) wins.
TEST(DeadPosition, NeverFiresWhereTheExhaustiveSearchWins) {
  int won = 0;
  for (const Rules& rules : {StandardRules(1), StandardRules(3), VegasRules(3), Rules{1, 0}}) {
    for (unsigned seed = 1; seed <= kEndgames; ++seed) {
      const Layout layout = RandomEndgame(seed, 10 + static_cast<int>(seed % 8));
      if (ExhaustiveVerdict(layout, rules, 2000) != Verdict::Won) continue;
      ++won;
      EXPECT_FALSE(DeadAt(layout, rules)) << "seed " << seed << " " << RulesName(rules);
    }
  }
  EXPECT_GE(won, static_cast<int>(kEndgames));
}

TEST(DeadPosition, NeverFiresOnTheWayToAWin) {
  int positions = 0;
  for (const Rules& rules : {StandardRules(1), StandardRules(3), VegasRules(3)}) {
    for (DealNumber n = 1; n <= kDeals; ++n) {
      const Layout deal = DealLayout(DealOrder(n));
      Budget budget;
      budget.maxSeconds = 0;
      budget.maxNodes = 100000;
      const Result r = Solve(deal, rules, budget);
      if (r.verdict != Verdict::Won) continue;
      ReferenceGame game(deal, rules);
      for (const Step& step : r.line) {
        ASSERT_FALSE(game.Play(step).has_value());
        const Rules now{rules.draw, game.recyclesLeft};
        ASSERT_FALSE(DeadAt(game.layout, now)) << "deal " << n << " at " << StepText(step);
        ++positions;
      }
    }
  }
  EXPECT_GT(positions, 150 * static_cast<int>(kDeals));
}

}  // namespace
}  // namespace solver
