// The solver's answers checked against the rules written a second time (reference_game):
// every winning line is replayed step by step, proofs are checked by an exhaustive search
// on small positions and by the same search without its pruning on real deals.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <set>
#include <thread>

#include "reference_game.h"
#include "solver/deal_number.h"
#include "solver/slice_search.h"
#include "solver/solver.h"
#include "solver/win_search.h"

namespace solver {
namespace {

using testing::ExhaustiveVerdict;
using testing::ParseLayout;
using testing::ReferenceGame;
using testing::Replay;

struct NamedRules {
  const char* name;
  Rules rules;
};
const NamedRules kRuleSets[] = {
    {"draw1", StandardRules(1)},
    {"draw3", StandardRules(3)},
    {"draw1-vegas", VegasRules(1)},
    {"draw3-vegas", VegasRules(3)},
};

// Heavy loops shrink under the sanitizers, which run many times slower; UPTURN_SOLVER_DEALS
// sets the number of deals, for a longer run by hand.
int Deals(int normal) {
  if (const char* v = std::getenv("UPTURN_SOLVER_DEALS")) return std::max(1, std::atoi(v));
#if defined(__SANITIZE_ADDRESS__)
  return std::max(2, normal / 6);
#else
  return normal;
#endif
}

Budget Nodes(std::uint64_t nodes, bool prune = true) {
  Budget b;
  b.maxSeconds = 0;
  b.maxNodes = nodes;
  b.pruneMoves = prune;
  return b;
}

TEST(DealNumber, EveryNumberIsAFixedShuffleOfTheWholeDeck) {
  std::set<std::array<CardId, kCards>> orders;
  for (DealNumber n : {0u, 1u, 2u, 12345u, 4294967295u}) {
    const auto order = DealOrder(n);
    EXPECT_EQ(order, DealOrder(n));
    auto sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < kCards; ++i) ASSERT_EQ(sorted[i], i);
    orders.insert(order);
  }
  EXPECT_EQ(orders.size(), 5u);
  // Deal numbers are shared between players and versions: deal 1 stays this deal.
  const auto one = DealOrder(1);
  EXPECT_EQ(CardName(one[0]) + CardName(one[1]) + CardName(one[27]) + CardName(one[51]),
            "4HKH4C3D");
}

TEST(Solver, WinningLinesReplayStepByStepToAWonBoard) {
  for (const auto& [name, rules] : kRuleSets) {
    SCOPED_TRACE(name);
    int won = 0;
    const int deals = Deals(24);
    for (int n = 1; n <= deals; ++n) {
      const Layout layout = DealLayout(DealOrder(static_cast<DealNumber>(n)));
      const Result r = Solve(layout, rules, Nodes(100000));
      if (r.verdict != Verdict::Won) continue;
      ++won;
      EXPECT_EQ(Replay(layout, rules, r.line), "") << "deal " << n;
    }
    // Most deals are won in every rule set; a solver that wins none proves nothing here.
    EXPECT_GE(won, deals / 6) << "deals won";
  }
}

// Deal 716 is a quick win in draw three that the draw-one searches lose themselves in: the
// draw-three line, each turn of three played as single turns, wins it in draw one.
TEST(Solver, ADrawThreeWinIsPlayedAsADrawOneWin) {
  const Layout layout = DealLayout(DealOrder(716));
  const Result r = Solve(layout, StandardRules(1), Nodes(2000000));
  ASSERT_EQ(r.verdict, Verdict::Won);
  EXPECT_EQ(Replay(layout, StandardRules(1), r.line), "");
}

TEST(Solver, SingleTurnsOfADrawThreeLineKeepTheStockInStep) {
  Layout layout;
  layout.stock = {0, 1, 2, 3, 4};  // five cards: a turn of three, then of two
  const Step tap{};
  Step fromWaste;
  fromWaste.kind = Step::Kind::MoveCard;
  fromWaste.from = {PileKind::Waste, 0};
  const std::vector<Step> draw3 = {tap, fromWaste, tap, tap, tap};
  // 3 single turns, the move, 2 single turns, the recycle of the 4 left, 3 single turns.
  const std::vector<Step> single = detail::AsSingleTurns(layout, draw3);
  ASSERT_EQ(single.size(), 10u);
  EXPECT_EQ(single[3], fromWaste);
  for (size_t i : {0u, 1u, 2u, 4u, 5u, 6u, 7u, 8u, 9u})
    EXPECT_EQ(single[i].kind, Step::Kind::StockTap) << i;
}

// Deal 308 in draw three with two recycles is won, but positions met with no recycle left
// are lost where the same cards with a recycle to come are not: an answer of the proof of
// loss kept for the one and read for the other once made it "lost".
TEST(Solver, APositionWithoutARecycleLendsNoLossToOneWithARecycle) {
  const Layout layout = DealLayout(DealOrder(308));
  const Result r = Solve(layout, VegasRules(3), Nodes(300000));
  ASSERT_EQ(std::string(VerdictName(r.verdict)), "won");
  EXPECT_EQ(Replay(layout, VegasRules(3), r.line), "");
}

TEST(Solver, PruningNeverChangesAnAnswer) {
  int decided = 0;
  int lost = 0;
  for (const auto& [name, rules] : kRuleSets) {
    SCOPED_TRACE(name);
    for (int n = 1; n <= Deals(12); ++n) {
      const Layout layout = DealLayout(DealOrder(static_cast<DealNumber>(n)));
      const Verdict pruned = Solve(layout, rules, Nodes(150000)).verdict;
      const Verdict full = Solve(layout, rules, Nodes(150000, false)).verdict;
      if (pruned == Verdict::Unknown || full == Verdict::Unknown) continue;
      ++decided;
      lost += pruned == Verdict::Lost;
      EXPECT_EQ(VerdictName(pruned), std::string(VerdictName(full))) << "deal " << n;
    }
  }
  EXPECT_GE(decided, Deals(12) * 2);
  EXPECT_GE(lost, 1);
}

// No card can ever move: the kings take only queens and the twos only aces, and every
// queen and ace lies face down; the stock holds none of them.
const char kFrozen[] =
    "T0: KC\n"
    "T1: #AC KD\n"
    "T2: #AD #AH KH\n"
    "T3: #AS #QC #QD KS\n"
    "T4: #QH #QS #2H #3C #3D 2C\n"
    "T5: #3H #3S #4C #4D #4H 2S\n"
    "T6: #4S #5C #5D #5H #5S #6C 2D\n"
    "S: 6D 6H 6S 7C 7D 7H 7S 8C 8D 8H 8S 9C 9D 9H 9S TC TD TH TS JC JD JH JS\n";

// The answer, checked independently: a win by replaying the solver's line, a loss by the
// exhaustive search over single steps.
void ExpectVerdict(const Layout& layout, const Rules& rules, Verdict expected) {
  const Result r = Solve(layout, rules, Nodes(200000));
  ASSERT_EQ(std::string(VerdictName(r.verdict)), VerdictName(expected));
  if (expected == Verdict::Won) {
    EXPECT_EQ(Replay(layout, rules, r.line), "");
  } else {
    EXPECT_EQ(ExhaustiveVerdict(layout, rules, 2000000), Verdict::Lost);
  }
}

// Every other suit is home, and no pile empties before the low clubs are home, so no king
// can come back from a foundation: only the stock's order and the rules decide.
std::string ClubsInTheStock(const std::string& stock) {
  return "F: 0 13 13 13\nT0: KC\nT1: 7C\nT2: 8C\nT3: 9C\nT4: TC\nT5: JC\nT6: QC\nS: " + stock +
         "\n";
}

TEST(Solver, EachRuleChangesTheAnswer) {
  struct Case {
    const char* stock;
    Rules rules;
    Verdict expected;
  };
  const Case cases[] = {
      // Turning three at a time, the two of clubs always lies under the three.
      {"2C 3C 4C 5C 6C AC", StandardRules(1), Verdict::Won},
      {"2C 3C 4C 5C 6C AC", StandardRules(3), Verdict::Lost},
      // One pass through the stock is not enough, in draw one or in draw three.
      {"4C 3C 2C 6C 5C AC", StandardRules(1), Verdict::Won},
      {"4C 3C 2C 6C 5C AC", VegasRules(1), Verdict::Lost},
      {"4C 3C 2C 6C 5C AC", StandardRules(3), Verdict::Won},
      {"4C 3C 2C 6C 5C AC", Rules{3, 0}, Verdict::Lost},
      // Draw three needs both of the recycles that Vegas allows.
      {"5C 4C 2C 3C 6C AC", Rules{3, 1}, Verdict::Lost},
      {"5C 4C 2C 3C 6C AC", VegasRules(3), Verdict::Won},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stock) + " " + RulesName(c.rules));
    const Layout layout = ParseLayout(ClubsInTheStock(c.stock));
    ASSERT_EQ(ValidateLayout(layout), "");
    ExpectVerdict(layout, c.rules, c.expected);
  }
}

TEST(Solver, WinsByBringingCardsBackFromTheFoundations) {
  // The two of clubs covers the ace and needs a red three: only the kings brought back to
  // the empty piles, and the other suits laid down on them, can give it one.
  const Layout layout = ParseLayout(
      "F: 0 13 13 13\nT0: #AC 2C\nT1: #KC #QC #JC 3C\nT2: #TC #9C 4C\nT3: #8C #7C 5C\n"
      "T4: 6C\n");
  ASSERT_EQ(ValidateLayout(layout), "");
  for (const auto& [name, rules] : kRuleSets) {
    SCOPED_TRACE(name);
    const Result r = Solve(layout, rules, Nodes(200000));
    ASSERT_EQ(r.verdict, Verdict::Won);
    EXPECT_EQ(Replay(layout, rules, r.line), "");
    EXPECT_TRUE(std::any_of(r.line.begin(), r.line.end(), [](const Step& s) {
      return s.kind == Step::Kind::MoveCard && s.from.kind == PileKind::Foundation;
    }));
  }
}

TEST(Solver, ProvesLostWhatTheExhaustiveSearchFindsLost) {
  const char* positions[] = {
      kFrozen,
      // As above, but the seven of diamonds can take the six of spades from the stock,
      // and then nothing else moves.
      "T0: KC\nT1: #AC KD\nT2: #AD #AH KH\nT3: #AS #QC #QD KS\n"
      "T4: #QH #QS #2H #3C #3D 2C\nT5: #3H #3S #4C #4D #4H 2S\n"
      "T6: #4S #5C #5D #5H #5S #6C 7D\n"
      "S: 6D 6H 6S 7C 2D 7H 7S 8C 8D 8H 8S 9C 9D 9H 9S TC TD TH TS JC JD JH JS\n",
  };
  for (const char* text : positions) {
    const Layout layout = ParseLayout(text);
    ASSERT_EQ(ValidateLayout(layout), "");
    for (const auto& [name, rules] : kRuleSets) {
      SCOPED_TRACE(std::string(name) + "\n" + text);
      EXPECT_EQ(ExhaustiveVerdict(layout, rules, 2000000), Verdict::Lost);
      EXPECT_EQ(Solve(layout, rules, Nodes(100000)).verdict, Verdict::Lost);
      // The search for wins, left to itself, runs out of positions without one.
      detail::DeadCache deadCache(64u << 20);
      detail::WinSearch wins(layout, rules, 64u << 20, deadCache, nullptr);
      EXPECT_EQ(wins.Run(100000), Verdict::Lost);
    }
  }
}

// Each budget ends the search with Unknown, and the answer says which one ran out.
TEST(Solver, BudgetsEndTheSearchWithUnknownAndSayWhich) {
  // A deal that no search decides within millions of positions.
  const Layout hard = DealLayout(DealOrder(36));
  const Rules rules = StandardRules(3);

  Budget memory = Nodes(0);
  memory.maxBytes = 2u << 20;
  const Result capped = Solve(hard, rules, memory);
  EXPECT_EQ(capped.verdict, Verdict::Unknown);
  EXPECT_EQ(capped.limit, Limit::Memory);
  EXPECT_LE(capped.bytes, memory.maxBytes);
  EXPECT_GT(capped.bytes, 0u);

  const Result counted = Solve(hard, rules, Nodes(5000));
  EXPECT_EQ(counted.verdict, Verdict::Unknown);
  EXPECT_EQ(counted.limit, Limit::Positions);
  EXPECT_LE(counted.nodes, 5001u);

  Budget timed;
  timed.maxSeconds = 0.05;
  const Result late = Solve(hard, rules, timed);
  EXPECT_EQ(late.verdict, Verdict::Unknown);
  EXPECT_EQ(late.limit, Limit::Time);

  std::atomic<bool> cancel{true};
  Budget cancelled = Nodes(0);
  cancelled.cancel = &cancel;
  const Result stopped = Solve(hard, rules, cancelled);
  EXPECT_EQ(stopped.verdict, Verdict::Unknown);
  EXPECT_EQ(stopped.limit, Limit::Cancelled);
  EXPECT_LE(stopped.nodes, 1024u);

  const Result decided = Solve(DealLayout(DealOrder(1)), rules, Nodes(0));
  ASSERT_NE(decided.verdict, Verdict::Unknown);
  EXPECT_EQ(decided.limit, Limit::None);
}

TEST(Solver, ASolveWorkedInStepsEndsAsInOneGo) {
  const Rules rules = StandardRules(3);
  for (DealNumber n : {36u, 1u, 2u, 86u, 139u}) {
    SCOPED_TRACE(n);
    const Layout layout = DealLayout(DealOrder(n));
    const Result whole = Solve(layout, rules, Nodes(40000));
    StepwiseSolve solve(layout, rules, Nodes(40000));
    std::optional<Result> stepped;
    int steps = 1;
    while (!(stepped = solve.Work(0.0005))) ++steps;
    EXPECT_EQ(stepped->verdict, whole.verdict);
    EXPECT_EQ(stepped->nodes, whole.nodes);
    EXPECT_EQ(stepped->line, whole.line);
    if (whole.nodes > 20000) {
      EXPECT_GT(steps, 1);
    }
    EXPECT_TRUE(solve.Work(0.0005));  // once in, the answer stays
  }
}

TEST(Solver, TheBudgetOfASolveInStepsCountsOnlyTheTimeWorked) {
  Budget budget;
  budget.maxSeconds = 0.03;
  StepwiseSolve solve(DealLayout(DealOrder(36)), StandardRules(3), budget);
  const auto start = std::chrono::steady_clock::now();
  std::optional<Result> result;
  int steps = 0;
  while (!(result = solve.Work(0.002))) {
    ++steps;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(result->verdict, Verdict::Unknown);
  EXPECT_GE(steps, 2);
  EXPECT_GT(wall, result->seconds + 0.03);  // the pauses did not count
  EXPECT_GE(result->seconds, 0.03);
}

TEST(Solver, RefusesALayoutThatIsNotAPosition) {
  Layout layout = DealLayout(DealOrder(3));
  layout.stock.pop_back();  // a card missing
  Result r = Solve(layout, StandardRules(1));
  EXPECT_EQ(r.verdict, Verdict::Invalid);
  EXPECT_NE(r.error.find("missing"), std::string::npos);

  layout = ParseLayout(kFrozen);
  layout.faceDown[4] = 0;  // queen on queen, face up

  r = Solve(layout, StandardRules(1));
  EXPECT_EQ(r.verdict, Verdict::Invalid);
  EXPECT_NE(r.error.find("out of sequence"), std::string::npos);

  EXPECT_EQ(Solve(DealLayout(DealOrder(3)), Rules{2, 0}).verdict, Verdict::Invalid);
}

}  // namespace
}  // namespace solver
