// The best-first search for wins on its own: its lines replay through the rules written a
// second time, it agrees with the exhaustive search on small endgames, it keeps to its
// memory cap, and it finds wins that the depth-first searches miss within a second.
#include "solver/win_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "reference_game.h"
#include "solver/deal_number.h"

namespace solver::detail {
namespace {

using testing::ExhaustiveVerdict;
using testing::RandomEndgame;
using testing::ReferenceGame;
using testing::Replay;

// Heavy loops shrink under the sanitizers, which run many times slower.
int Scaled(int normal) {
#if defined(__SANITIZE_ADDRESS__)
  return std::max(2, normal / 6);
#else
  return normal;
#endif
}

const Rules kRuleSets[] = {StandardRules(1), StandardRules(3), VegasRules(1), VegasRules(3)};

// The weightings a solve runs: as they come, and counting each move twice as much.
const WinWeights kWeightings[] = {WinWeights{}, WinWeights{.depth = 8}};

Verdict Search(const Layout& layout, const Rules& rules, std::uint64_t nodes,
               std::vector<Step>* line = nullptr, std::size_t maxBytes = 64u << 20,
               WinWeights weights = {}) {
  DeadCache deadCache(maxBytes);
  WinSearch search(layout, rules, maxBytes, deadCache, nullptr, weights);
  const Verdict verdict = search.Run(nodes);
  if (verdict == Verdict::Won && line) *line = StepsOf(layout, rules, search.Line());
  return verdict;
}

TEST(WinSearch, LinesReplayStepByStepToAWonBoard) {
  for (const WinWeights& weights : kWeightings) {
    for (const Rules& rules : kRuleSets) {
      SCOPED_TRACE(RulesName(rules) + " depth weight " + std::to_string(weights.depth));
      int won = 0;
      const int deals = Scaled(24);
      for (int n = 1; n <= deals; ++n) {
        const Layout layout = DealLayout(DealOrder(static_cast<DealNumber>(n)));
        std::vector<Step> line;
        if (Search(layout, rules, 20000, &line, 64u << 20, weights) != Verdict::Won) continue;
        ++won;
        EXPECT_EQ(Replay(layout, rules, line), "") << "deal " << n;
      }
      // The second weighting wins fewer of these quick ones in draw-one Vegas.
      EXPECT_GE(won, deals / (weights.depth > WinWeights{}.depth ? 8 : 6)) << "deals won";
    }
  }
}

// Given room to finish, it finds a win wherever the exhaustive search does (its lost
// answers are checked on the hand-made lost positions of solver_test.cpp).
TEST(WinSearch, WinsWhereTheExhaustiveSearchWinsOnSmallEndgames) {
  int won = 0;
  for (const Rules& rules : kRuleSets) {
    for (unsigned seed = 1; seed <= static_cast<unsigned>(Scaled(20)); ++seed) {
      const Layout layout = RandomEndgame(seed, 6 + static_cast<int>(seed % 8));
      const Verdict exact = ExhaustiveVerdict(layout, rules, 1000);
      if (exact == Verdict::Unknown) continue;
      for (const WinWeights& weights : kWeightings) {
        std::vector<Step> line;
        const Verdict found = Search(layout, rules, 0xFFFFFFFFu, &line, 64u << 20, weights);
        EXPECT_EQ(found, exact) << "seed " << seed << " " << RulesName(rules) << " depth weight "
                                << weights.depth;
        if (found == Verdict::Won) {
          EXPECT_EQ(Replay(layout, rules, line), "") << "seed " << seed;
        }
      }
      won += exact == Verdict::Won;
    }
  }
  EXPECT_GT(won, Scaled(20));
}

TEST(WinSearch, StopsWithUnknownAtItsMemoryCapOrWhenAsked) {
  // Draw three deal 36: no search decides it within millions of positions.
  const Layout hard = DealLayout(DealOrder(36));
  const Rules rules = StandardRules(3);
  const std::size_t cap = 1u << 20;
  DeadCache deadCache(cap);
  WinSearch capped(hard, rules, cap, deadCache, nullptr);
  EXPECT_EQ(capped.Run(0xFFFFFFFFu), Verdict::Unknown);
  EXPECT_TRUE(capped.Decided());
  EXPECT_LE(capped.Bytes(), cap);
  EXPECT_GT(capped.Nodes(), 100u);

  // The clock is first asked after 64 positions, then every 64.
  int asked = 0;
  bool stop = true;
  WinSearch stopped(hard, rules, 64u << 20, deadCache, [&] {
    ++asked;
    return stop;
  });
  EXPECT_EQ(stopped.Run(0xFFFFFFFFu), Verdict::Unknown);
  EXPECT_FALSE(stopped.Decided());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(stopped.Nodes(), 64u);
  // It goes on where it stopped.
  stop = false;
  const std::uint64_t before = stopped.Nodes();
  EXPECT_EQ(stopped.Run(before + 10), Verdict::Unknown);
  EXPECT_EQ(stopped.Nodes(), before + 10);
}

// A solve, which gives the win searches their turns after the first round of the others,
// wins the deal within 60 000 positions, with a line that replays.
void ExpectASolveWins(const Layout& layout, DealNumber n) {
  Budget budget;
  budget.maxSeconds = 0;
  budget.maxNodes = 60000;
  const Result solved = Solve(layout, StandardRules(3), budget);
  ASSERT_EQ(solved.verdict, Verdict::Won) << "deal " << n;
  EXPECT_EQ(Replay(layout, StandardRules(3), solved.line), "") << "deal " << n;
}

// Draw-three deals that the depth-first searches of a solve alone leave undecided after a
// second (200 000 positions and more): 233 is still open after 10 s, the others take them
// 2.4-3.7 s. Each is won here within a thousand positions.
TEST(WinSearch, WinsDealsTheDepthFirstSearchesMissWithinASecond) {
  const DealNumber deals[] = {233u, 2291u, 2806u, 6013u};
  for (int i = 0; i < std::min(4, Scaled(6)); ++i) {
    const DealNumber n = deals[i];
    const Layout layout = DealLayout(DealOrder(n));
    std::vector<Step> line;
    ASSERT_EQ(Search(layout, StandardRules(3), 1000, &line), Verdict::Won) << "deal " << n;
    EXPECT_EQ(Replay(layout, StandardRules(3), line), "") << "deal " << n;
    ExpectASolveWins(layout, n);
  }
}

// Draw-three deals that the solve of one weighting left undecided after a second: the
// weighting that counts moves twice wins each within a few hundred positions, where the
// other has none after 20 000. So the solve runs both.
TEST(WinSearch, TheSecondWeightingWinsDealsTheFirstMisses) {
  const DealNumber deals[] = {3749u, 9180u, 2283u, 3653u};
  for (int i = 0; i < std::min(4, Scaled(6)); ++i) {
    const DealNumber n = deals[i];
    const Layout layout = DealLayout(DealOrder(n));
    std::vector<Step> line;
    ASSERT_EQ(Search(layout, StandardRules(3), 1000, &line, 64u << 20, WinWeights{.depth = 8}),
              Verdict::Won)
        << "deal " << n;
    EXPECT_EQ(Replay(layout, StandardRules(3), line), "") << "deal " << n;
    EXPECT_EQ(Search(layout, StandardRules(3), Scaled(20000)), Verdict::Unknown) << "deal " << n;
    ExpectASolveWins(layout, n);
  }
}

}  // namespace
}  // namespace solver::detail
