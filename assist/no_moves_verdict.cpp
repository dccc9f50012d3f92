#include "assist/no_moves_verdict.h"

#include <memory>

#include "board/board_manager.h"
#include "host/engine.h"

NoMovesVerdict* NoMovesVerdict::instance = nullptr;

namespace {

solver::Budget VerdictBudget() {
  solver::Budget budget;
  // A position the move search finds stuck is a late one and small: most are decided in
  // milliseconds. Without threads the solve goes on over frames, a slice of each.
  budget.maxSeconds = BackgroundTask<solver::Result>::kThreaded ? 2.0 : 0.5;
  budget.maxBytes = 64u << 20;
  return budget;
}

}  // namespace

void NoMovesVerdict::Awake() {
  instance = this;
}

void NoMovesVerdict::OnDestroy() {
  solve_.Cancel();
  if (instance == this) instance = nullptr;
}

void NoMovesVerdict::AskSolver() {
  std::optional<BoardPosition> position = ReadBoardPosition();
  if (position && position == asked_ && solve_.Running()) return;
  asked_ = position;
  if (!position) {
    solve_.Cancel();
    return;
  }
  solve_.Start(
      [layout = position->layout, rules = position->rules](const std::atomic<bool>& cancel) {
        return StepsOf<solver::Result>([layout, rules, &cancel] {
          solver::Budget budget = VerdictBudget();
          budget.cancel = &cancel;
          return std::make_unique<solver::StepwiseSolve>(layout, rules, budget);
        });
      });
  // The window sleeps while nothing moves; frames go on until the answer is in.
  if (!keepAwake_.IsRunning()) keepAwake_ = StartCoroutine(coKeepAwake());
}

host::Routine NoMovesVerdict::coKeepAwake() {
  while (solve_.Running()) co_await host::NextFrame{};
}

// The answer counts only for the position it was asked of: a move, an undo or a new deal
// since then drops it.
void NoMovesVerdict::Update() {
  if (!solve_.Running()) return;
  const bool virtualClock = host::Engine::Current().config().virtualClock;
  const std::optional<solver::Result> result = virtualClock ? solve_.Wait() : solve_.Take();
  if (!result || result->verdict != solver::Verdict::Lost) return;
  const BoardManager* board = BoardManager::instance;
  if (!board || board->probablyLostGameContinued || board->IsBoardLocked()) return;
  if (ReadBoardPosition() != asked_) return;
  if (popup) popup->SetActive(true);
}
