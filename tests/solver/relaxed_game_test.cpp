// The relaxed game's fixpoint, computed with masks, against the same rules stated card by
// card (reference_relaxed_game.h): on positions along lines of play of real deals and of
// random endgames, in every rule set, for every set of kings that may enter, and from the
// facts a set with one king fewer reached, as the count of empty piles runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "reference_game.h"
#include "reference_relaxed_game.h"
#include "solver/deal_number.h"
#include "solver/relaxed_game.h"

namespace solver {
namespace {

using detail::kAllCards;
using detail::KingsOf;
using detail::kKingSets;
using detail::Mask;
using detail::Move;
using detail::RelaxedFacts;
using detail::RelaxedGame;
using detail::SearchState;
using testing::RandomEndgame;
using testing::ReferenceRelaxedRun;

constexpr unsigned kDeals = testing::Scaled(30, 4);
constexpr unsigned kEndgames = testing::Scaled(60, 10);
constexpr int kStepsPerLine = 150;

// Where every card comes home, Run may stop early, and only that is read of it.
bool SameFacts(const RelaxedFacts& got, const RelaxedFacts& want) {
  if (got.home != want.home) return false;
  return want.home == kAllCards || (got.top == want.top && got.leave == want.leave &&
                                    got.empty == want.empty && got.atHand == want.atHand);
}

struct Tally {
  int positions = 0;
  int dead = 0;   // some set of kings leaves a card away from home
  int alive = 0;  // some set of kings brings every card home
};

void ExpectSameFixpoints(const SearchState& s, Tally& tally) {
  const RelaxedGame game(s);
  std::array<RelaxedFacts, kKingSets> reached;
  ++tally.positions;
  for (int set = 0; set < kKingSets; ++set) {
    const Mask entering = KingsOf(set);
    const RelaxedFacts want = ReferenceRelaxedRun(s, entering, game.Start());
    reached[set] = game.Run(entering, game.Start());
    ASSERT_TRUE(SameFacts(reached[set], want)) << "kings " << set << " from the start";
    for (int suit = 0; suit < kSuits; ++suit) {
      const int fewer = set & ~(1 << suit);
      if (fewer == set) continue;
      ASSERT_TRUE(SameFacts(game.Run(entering, reached[fewer]), want))
          << "kings " << set << " from the facts of " << fewer;
    }
    (want.home == kAllCards ? tally.alive : tally.dead) += set == kKingSets - 1;
  }
}

// A line of play as a search takes it: mostly its first choices, sometimes another move.
void CheckAlongALine(SearchState s, std::mt19937& random, Tally& tally) {
  std::vector<Move> moves;
  for (int step = 0; step < kStepsPerLine && !s.AllHome(); ++step) {
    ExpectSameFixpoints(s, tally);
    if (::testing::Test::HasFatalFailure()) return;
    moves.clear();
    s.GenerateMoves(moves, SearchState::MoveSet::All);
    if (moves.empty()) return;
    std::stable_sort(moves.begin(), moves.end(),
                     [](const Move& a, const Move& b) { return a.score > b.score; });
    std::size_t pick = 0;
    while (pick + 1 < moves.size() && random() % 3 == 0) ++pick;
    s.Apply(moves[pick]);
  }
}

// Lines from `count` starting positions (`layoutOf(1)` ...), in every rule set.
template <typename LayoutOf>
Tally CheckLinesFrom(unsigned count, LayoutOf layoutOf, unsigned seed) {
  Tally tally;
  std::mt19937 random(seed);
  for (const Rules& rules : {StandardRules(1), StandardRules(3), VegasRules(1), VegasRules(3)}) {
    for (unsigned n = 1; n <= count; ++n) {
      SCOPED_TRACE(::testing::Message() << "start " << n << " " << RulesName(rules));
      CheckAlongALine(testing::Loaded(layoutOf(n), rules), random, tally);
      if (::testing::Test::HasFatalFailure()) return tally;
    }
  }
  return tally;
}

TEST(RelaxedGame, ReachesWhatTheRulesCardByCardReachOnLinesOfRealDeals) {
  const Tally tally = CheckLinesFrom(
      kDeals, [](unsigned n) { return DealLayout(DealOrder(n)); }, 17);
  EXPECT_GT(tally.positions, 50 * 4 * static_cast<int>(kDeals));
  EXPECT_GT(tally.dead, 0);
  EXPECT_GT(tally.alive, 0);
}

// Endgames hold foundation cards that can come back, kings to enter and short talons.
TEST(RelaxedGame, ReachesWhatTheRulesCardByCardReachInEndgames) {
  const Tally tally = CheckLinesFrom(
      kEndgames, [](unsigned n) { return RandomEndgame(n, 12 + static_cast<int>(n % 25)); }, 29);
  EXPECT_GT(tally.dead, static_cast<int>(kEndgames));
  EXPECT_GT(tally.alive, static_cast<int>(kEndgames));
}

}  // namespace
}  // namespace solver
