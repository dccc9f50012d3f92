#pragma once
// "No more moves" that never tells a player there are none when there are. The move search
// never takes a card back from a foundation; where that is the only way on, the position is
// solved away from the frame's thread, and the popup opens only when it is proved lost. A
// position proved won, or not known in time, plays on.

#include <optional>

#include "assist/background_task.h"
#include "assist/board_position.h"
#include "host/behaviour.h"
#include "host/node.h"
#include "host/routine.h"
#include "solver/solver.h"

class NoMovesVerdict : public host::Behaviour {
 public:
  static NoMovesVerdict* instance;

  host::Node* popup = nullptr;

  // The move search found nothing but a card could still come back from a foundation: asks
  // the solver whether the position can be won.
  void AskSolver();
  // Whether the solver is at work, or its proof of loss waits for the board to be at rest.
  bool Thinking() const { return solve_.Running() || lostFound_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  host::Routine coKeepAwake();

  BackgroundTask<solver::Result> solve_;
  std::optional<BoardPosition> asked_;
  bool lostFound_ = false;  // proved lost, to be shown once the board is at rest
  host::RoutineHandle keepAwake_;
};
