#include "assist/no_moves_verdict.h"

#include "assist/position_solve.h"
#include "board/board_manager.h"
#include "host/engine.h"
#include "undo/game_resume.h"

NoMovesVerdict* NoMovesVerdict::instance = nullptr;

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
  lostFound_ = false;
  if (!position) {
    solve_.Cancel();
    return;
  }
  // A position the move search finds stuck is a late one and small: most are decided in
  // milliseconds.
  SolveInBackground(solve_, *position, BackgroundBudget(2.0, 0.5, 64u << 20));
  // The window sleeps while nothing moves; frames go on until the answer is in.
  if (!keepAwake_.IsRunning()) keepAwake_ = StartCoroutine(coKeepAwake());
}

host::Routine NoMovesVerdict::coKeepAwake() {
  while (solve_.Running() || lostFound_) co_await host::NextFrame{};
}

// The answer counts only for the position it was asked of: a move, an undo or a new deal
// since then drops it. A proof of loss that comes while something moves waits until the
// board is at rest, as the check after a landing does.
void NoMovesVerdict::Update() {
  if (solve_.Running()) {
    const bool virtualClock = host::Engine::Current().config().virtualClock;
    const std::optional<solver::Result> result = virtualClock ? solve_.Wait() : solve_.Take();
    lostFound_ = result && result->verdict == solver::Verdict::Lost;
  }
  if (!lostFound_) return;
  const GameResume* resume = GameResume::instance;
  if (!resume || resume->BoardBusy() || !resume->BoardAtRest()) return;
  lostFound_ = false;
  const BoardManager* board = BoardManager::instance;
  if (!board || board->probablyLostGameContinued) return;
  if (ReadBoardPosition() != asked_) return;
  if (popup) popup->SetActive(true);
}
