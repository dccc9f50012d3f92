// The proof by counting empty piles: it holds on positions that the exhaustive search finds
// lost and that the relaxed game alone does not, it is silent once one more pile is free,
// and it never fires where the exhaustive search wins, on random endgames dealt with the
// kings above lower cards of their suits, where it fires now and then.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "reference_game.h"
#include "solver/dead_position.h"
#include "solver/king_entries.h"
#include "solver/relaxed_game.h"
#include "solver/solver.h"

namespace solver {
namespace {

using detail::DeadProof;
using detail::KingEntriesStuck;
using detail::ProvedDead;
using detail::RelaxedGame;
using testing::ExhaustiveVerdict;
using testing::Loaded;
using testing::ParseLayout;
using testing::TakeFromFullFoundations;

constexpr unsigned kEndgames = testing::Scaled(800, 200);

bool Stuck(const Layout& layout, const Rules& rules) {
  return KingEntriesStuck(RelaxedGame(Loaded(layout, rules)));
}

// The three low hearts wait under the king of hearts, which needs an empty pile; so does
// the king of clubs above the jack of clubs, and the kings of diamonds and spades above
// theirs. Only the queen of spades' pile can empty before a king enters, and whichever
// king takes it frees no second pile. The relaxed game lets every king into that one pile.
constexpr const char* kOnePileForFourKings =
    "F: 10 10 2 10\nT0: #3H #8H #5H KH\nT1: #QH TH\nT2: #JC #7H KC\nT3: QS\nT4: 9H\n"
    "T5: #QD #JD #JS #JH #KS KD\nT6: 6H\nW: 4H\nS: QC\n";
// The same with the six of hearts in the stock: its pile is free from the start.
constexpr const char* kOneMorePile =
    "F: 10 10 2 10\nT0: #3H #8H #5H KH\nT1: #QH TH\nT2: #JC #7H KC\nT3: QS\nT4: 9H\n"
    "T5: #QD #JD #JS #JH #KS KD\nW: 4H\nS: QC 6H\n";

TEST(KingEntries, ProvesLostWhatTheExhaustiveSearchFindsLost) {
  const Layout layout = ParseLayout(kOnePileForFourKings);
  ASSERT_EQ(ValidateLayout(layout), "");
  for (const Rules& rules : {StandardRules(1), StandardRules(3)}) {
    SCOPED_TRACE(RulesName(rules));
    EXPECT_FALSE(ProvedDead(Loaded(layout, rules)));
    EXPECT_TRUE(Stuck(layout, rules));
    EXPECT_TRUE(DeadProof().Dead(Loaded(layout, rules)));
    EXPECT_EQ(ExhaustiveVerdict(layout, rules, 200000), Verdict::Lost);
  }
}

TEST(KingEntries, IsSilentWithOneMorePileFree) {
  const Layout layout = ParseLayout(kOneMorePile);
  ASSERT_EQ(ValidateLayout(layout), "");
  for (const Rules& rules : {StandardRules(1), StandardRules(3)}) {
    SCOPED_TRACE(RulesName(rules));
    EXPECT_FALSE(Stuck(layout, rules));
    const Result r = Solve(layout, rules);
    ASSERT_EQ(r.verdict, Verdict::Won);
    EXPECT_EQ(testing::Replay(layout, rules, r.line), "");
  }
}

// A random endgame with `out` cards away from home: the other cards dealt over the piles (one
// at least in each) and the stock, then each king put above a card of its suit in the
// tableau where there is one, face down under the top card of each pile.
Layout KingsAboveTheirSuits(unsigned seed, int out) {
  std::mt19937 random(seed);
  Layout l;
  TakeFromFullFoundations(l, random, out);
  std::vector<CardId> others, kings, talon;
  for (int s = 0; s < kSuits; ++s)
    for (int r = l.foundation[s] + 1; r <= kRanks; ++r)
      (r == kRanks ? kings : others).push_back(MakeCard(s, r));
  std::shuffle(others.begin(), others.end(), random);
  for (std::size_t i = 0; i < others.size(); ++i) {
    const unsigned where = i < kTableaus ? static_cast<unsigned>(i) : random() % (kTableaus + 1);
    if (where < kTableaus)
      l.tableau[where].push_back(others[i]);
    else
      talon.push_back(others[i]);
  }
  for (const CardId king : kings) {
    std::vector<std::pair<int, int>> above;  // pile, place just above a card of its suit
    for (int k = 0; k < kTableaus; ++k)
      for (std::size_t i = 0; i < l.tableau[k].size(); ++i)
        if (SuitOf(l.tableau[k][i]) == SuitOf(king)) above.emplace_back(k, static_cast<int>(i) + 1);
    if (above.empty()) {
      talon.push_back(king);
      continue;
    }
    auto [k, i] = above[random() % above.size()];
    auto& pile = l.tableau[k];
    i += static_cast<int>(random() % (pile.size() - static_cast<std::size_t>(i) + 1));
    pile.insert(pile.begin() + i, king);
  }
  for (int k = 0; k < kTableaus; ++k)
    l.faceDown[k] = std::max(0, static_cast<int>(l.tableau[k].size()) - 1);
  std::shuffle(talon.begin(), talon.end(), random);
  const std::size_t split = talon.empty() ? 0 : random() % (talon.size() + 1);
  l.waste.assign(talon.begin(), talon.begin() + static_cast<long>(split));
  l.stock.assign(talon.begin() + static_cast<long>(split), talon.end());
  return l;
}

// Where the count fires and the relaxed game does not, the exhaustive search (which knows
// nothing of either) finds no win.
TEST(KingEntries, NeverFiresWhereTheExhaustiveSearchWins) {
  int fired = 0;
  for (const Rules& rules : {StandardRules(1), StandardRules(3)}) {
    for (unsigned seed = 1; seed <= kEndgames; ++seed) {
      const Layout layout = KingsAboveTheirSuits(seed, 24);
      ASSERT_EQ(ValidateLayout(layout), "");
      if (ProvedDead(Loaded(layout, rules)) || !Stuck(layout, rules)) continue;
      ++fired;
      EXPECT_NE(ExhaustiveVerdict(layout, rules, 300000), Verdict::Won)
          << "seed " << seed << " " << RulesName(rules);
    }
  }
  EXPECT_GE(fired, static_cast<int>(kEndgames / 200));
}

}  // namespace
}  // namespace solver
