#pragma once
// Serialises the board operations that animate cards: an operation runs at once when the
// board is idle and otherwise waits its turn; a running operation ends with exactly one
// CastNextAnimation, directly or when its last counted card animation ends.

#include <deque>
#include <string>

#include "animation/actions_manager.h"
#include "board/enums.h"
#include "host/behaviour.h"

class AnimationQueueController : public host::Behaviour {
 public:
  std::deque<QueuedAction> actionQueue;
  std::string lastRunAnimation;
  AnimationStatus animationStatus = AnimationStatus::none;
  int cardsInMove = 0;

  void ResetState();
  void AddActionToQueue(QueuedAction action);
  void SetAnimationStatus(AnimationStatus status) { animationStatus = status; }
  void CastNextAnimation();
  void AddMovingCard() { ++cardsInMove; }
  void FinishCardMoving();
  bool IsCurrentActionUndoOrGetCard() const;
  bool IsBusy() const { return animationStatus == AnimationStatus::inProgress; }
  std::string GetFirstActionName() const { return lastRunAnimation; }

 protected:
  void Awake() override;

 private:
  void Run(QueuedAction action);
};
