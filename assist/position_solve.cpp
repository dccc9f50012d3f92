#include "assist/position_solve.h"

#include <memory>

solver::Budget BackgroundBudget(double threadSeconds, double frameSeconds, std::size_t maxBytes) {
  solver::Budget budget;
  budget.maxSeconds = BackgroundTask<solver::Result>::kThreaded ? threadSeconds : frameSeconds;
  budget.maxBytes = maxBytes;
  return budget;
}

void SolveInBackground(BackgroundTask<solver::Result>& task, const BoardPosition& position,
                       const solver::Budget& budget) {
  task.Start(
      [layout = position.layout, rules = position.rules, budget](const std::atomic<bool>& cancel) {
        return StepsOf<solver::Result>([layout, rules, budget, &cancel] {
          solver::Budget own = budget;
          own.cancel = &cancel;
          return std::make_unique<solver::StepwiseSolve>(layout, rules, own);
        });
      });
}
