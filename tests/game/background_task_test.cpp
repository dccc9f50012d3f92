// Work handed to a task that runs in the frames (as in the browser build, which has no
// threads): it goes on a slice per frame and ends as it would have in one go.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>

#include "assist/background_task.h"
#include "board/winnable_deal.h"
#include "solver/deal_number.h"
#include "solver/layout.h"
#include "solver/solver.h"

namespace {

using FrameSolve = BackgroundTask<solver::Result, TaskRunner::frames>;

// A deal no search decides within far more positions than the budget gives.
const solver::Layout kHard = solver::DealLayout(solver::DealOrder(36));

solver::Budget Positions(std::uint64_t nodes) {
  solver::Budget budget;
  budget.maxSeconds = 0;
  budget.maxNodes = nodes;
  return budget;
}

FrameSolve::Work SolveOf(const solver::Layout& layout, solver::Budget budget) {
  return [layout, budget](const std::atomic<bool>& cancel) {
    return StepsOf<solver::Result>([layout, budget, &cancel] {
      solver::Budget withCancel = budget;
      withCancel.cancel = &cancel;
      return std::make_unique<solver::StepwiseSolve>(layout, solver::StandardRules(3), withCancel);
    });
  };
}

TEST(FrameTask, ASolveGoesOnOverManyFramesAndEndsAsInOneGo) {
  const solver::Result whole = solver::Solve(kHard, solver::StandardRules(3), Positions(60000));
  FrameSolve task;
  task.Start(SolveOf(kHard, Positions(60000)));
  int frames = 1;
  std::optional<solver::Result> result;
  while (!(result = task.Take())) ++frames;
  EXPECT_GE(frames, 10);  // 60 000 positions take far more than one slice of 4 ms
  EXPECT_FALSE(task.Running());
  EXPECT_EQ(result->verdict, whole.verdict);
  EXPECT_EQ(result->nodes, whole.nodes);
  EXPECT_FALSE(task.Take());
}

TEST(FrameTask, WaitFinishesTheWorkAndCancelDropsIt) {
  const solver::Result whole = solver::Solve(kHard, solver::StandardRules(3), Positions(20000));
  FrameSolve task;
  task.Start(SolveOf(kHard, Positions(20000)));
  ASSERT_FALSE(task.Take());
  const auto waited = task.Wait();
  ASSERT_TRUE(waited);
  EXPECT_EQ(waited->nodes, whole.nodes);

  task.Start(SolveOf(kHard, Positions(0)));
  ASSERT_FALSE(task.Take());
  task.Cancel();
  EXPECT_FALSE(task.Running());
  EXPECT_FALSE(task.Take());
  // A new start after a cancel runs in full.
  task.Start(SolveOf(kHard, Positions(20000)));
  EXPECT_EQ(task.Wait()->nodes, whole.nodes);
}

TEST(FrameTask, AWinnableDealSearchInFramesFindsTheDealOfOneGo) {
  const solver::Rules rules = solver::StandardRules(3);
  // Seeds whose tries are each decided in well under a second (seed 3's first is lost after
  // about 80 ms), so that the budget, far larger, never decides which deal comes.
  const WinnableDealBudget budget{5.0, 20.0};
  std::atomic<bool> never{false};
  int frames = 0;
  for (std::uint32_t seed : {3u, 22u, 27u}) {
    SCOPED_TRACE(seed);
    const auto whole = WinnableDealSearch(seed, 1, rules, budget, never).Work(0);
    ASSERT_TRUE(whole && whole->proved);
    BackgroundTask<WinnableDeal, TaskRunner::frames> task;
    task.Start([&](const std::atomic<bool>& cancel) {
      return StepsOf<WinnableDeal>(
          [&] { return std::make_unique<WinnableDealSearch>(seed, 1, rules, budget, cancel); });
    });
    std::optional<WinnableDeal> found;
    for (++frames; !(found = task.Take()); ++frames) {
    }
    EXPECT_TRUE(found->proved);
    EXPECT_EQ(found->number, whole->number);
    EXPECT_EQ(found->tries, whole->tries);
  }
  EXPECT_GE(frames, 8);  // seed 3's search goes on over frames
}

}  // namespace
