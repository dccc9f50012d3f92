// The proof by parked twins: it holds on small positions that the exhaustive search finds
// lost and that the relaxed game alone does not, and it never fires where the exhaustive
// search wins, on random endgames dealt into deep piles, where it fires often.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "reference_game.h"
#include "solver/dead_position.h"
#include "solver/parked_twins.h"
#include "solver/solver.h"

namespace solver {
namespace {

using detail::ParkedTwinsStuck;
using detail::ProvedDead;
using testing::ExhaustiveVerdict;
using testing::Loaded;
using testing::ParseLayout;

constexpr unsigned kEndgames = testing::Scaled(8, 3);

// Before the eight of hearts can leave its pile, both red queens must be off it and lie on
// black kings, since neither can go home above a lower card of its suit; the king of spades
// is under the eight, so only the king of clubs is there to take one of them.
constexpr const char* kQueensShareOneKing =
    "F: 12 4 7 12\nT0: #5D #KS #8H #QH QD\nT1: KC\nT2: #KH #KD 6D\nT3: #TH #9H 7D\n"
    "T4: #JD 8D\nT5: #TD 9D\nT6: JH\n";
// The same with the king of spades above the eight: the rule has nothing to say.
constexpr const char* kQueensHaveBothKings =
    "F: 12 4 7 12\nT0: #5D #8H #KS #QH QD\nT1: KC\nT2: #KH #KD 6D\nT3: #TH #9H 7D\n"
    "T4: #JD 8D\nT5: #TD 9D\nT6: JH\n";
TEST(ParkedTwins, ProvesLostWhatTheExhaustiveSearchFindsLost) {
  for (const char* text : {kQueensShareOneKing}) {
    SCOPED_TRACE(text);
    const Layout layout = ParseLayout(text);
    ASSERT_EQ(ValidateLayout(layout), "");
    for (const Rules& rules : {StandardRules(1), StandardRules(3)}) {
      EXPECT_TRUE(ParkedTwinsStuck(detail::RelaxedGame(Loaded(layout, rules))));
      EXPECT_TRUE(ProvedDead(Loaded(layout, rules)));
      EXPECT_EQ(ExhaustiveVerdict(layout, rules, 2000000), Verdict::Lost);
    }
  }
}

TEST(ParkedTwins, NeedsTheParentUnderTheCardThatLeaves) {
  const Layout layout = ParseLayout(kQueensHaveBothKings);
  ASSERT_EQ(ValidateLayout(layout), "");
  EXPECT_FALSE(ParkedTwinsStuck(detail::RelaxedGame(Loaded(layout, StandardRules(3)))));
}

// A random endgame around two black jacks that lie above the tens of their suits, with a
// red queen they need under one ten when `buried`, somewhere else otherwise: the rest of
// the loose cards (the other red queen, the kings, sometimes more red cards) lie at random
// in the other piles and the stock.
Layout TwinsEndgame(unsigned seed, bool buried) {
  std::mt19937 random(seed);
  Layout l;
  l.foundation.fill(kRanks);
  const int low = random() % 2 == 0 ? 0 : 3;  // the black suit whose ten lies lowest
  const int high = 3 - low;
  const int queenSuit = 1 + static_cast<int>(random() % 2);
  const int otherRed = 3 - queenSuit;
  l.foundation[low] = l.foundation[high] = 9;
  l.foundation[queenSuit] = 11;
  l.foundation[otherRed] = 9 + static_cast<int>(random() % 3);
  const CardId queen = MakeCard(queenSuit, 12);
  std::vector<CardId> pile = {MakeCard(low, 10), MakeCard(high, 10)};
  if (buried) pile.insert(pile.begin() + random() % 2, queen);
  pile.push_back(MakeCard(low, 11));
  pile.push_back(MakeCard(high, 11));
  if (random() % 2 == 0) std::swap(pile[pile.size() - 1], pile[pile.size() - 2]);
  l.tableau[0] = pile;
  std::vector<CardId> loose;
  for (int s = 0; s < kSuits; ++s)
    for (int r = l.foundation[s] + 1; r <= kRanks; ++r) {
      const CardId c = MakeCard(s, r);
      if (std::find(pile.begin(), pile.end(), c) == pile.end()) loose.push_back(c);
    }
  std::shuffle(loose.begin(), loose.end(), random);
  for (std::size_t i = 0; i < loose.size(); ++i) {
    const unsigned where = 1 + random() % (kTableaus + 1);
    if (where < kTableaus)
      l.tableau[where].push_back(loose[i]);
    else
      l.stock.push_back(loose[i]);
  }
  for (int k = 0; k < kTableaus; ++k)
    l.faceDown[k] = std::max(0, static_cast<int>(l.tableau[k].size()) - 1);
  return l;
}

// Planted positions and their relieved twins. Where the rule fires the exhaustive search
// (which knows nothing of the proof) finds no win; where the solver wins (its line replayed
// through the reference rules) the rule is silent.
TEST(ParkedTwins, NeverFiresWhereTheExhaustiveSearchWins) {
  int won = 0;
  for (const Rules& rules : {StandardRules(1), StandardRules(3), Rules{1, 0}}) {
    for (unsigned seed = 1; seed <= kEndgames; ++seed) {
      for (bool buried : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed << " " << RulesName(rules));
        const Layout layout = TwinsEndgame(seed, buried);
        ASSERT_EQ(ValidateLayout(layout), "");
        const bool stuck = ParkedTwinsStuck(detail::RelaxedGame(Loaded(layout, rules)));
        EXPECT_EQ(stuck, buried);
        if (stuck) {
          EXPECT_NE(ExhaustiveVerdict(layout, rules, 20000), Verdict::Won);
          continue;
        }
        const Result r = Solve(layout, rules);
        if (r.verdict != Verdict::Won) continue;
        testing::ReferenceGame game(layout, rules);
        for (const Step& step : r.line) ASSERT_FALSE(game.Play(step).has_value());
        EXPECT_TRUE(IsWon(game.layout));
        ++won;
      }
    }
  }
  EXPECT_GE(won, static_cast<int>(kEndgames));
}

}  // namespace
}  // namespace solver
