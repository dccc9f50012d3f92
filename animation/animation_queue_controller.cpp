#include "animation/animation_queue_controller.h"

#include <utility>

void AnimationQueueController::Awake() {
  Expose("ResetState", [this] { ResetState(); });
  ResetState();
}

// The holds belong to their owners, who release them: a new game's reset runs while the
// deal it starts still holds the board.
void AnimationQueueController::ResetState() {
  animationStatus = AnimationStatus::none;
  lastRunAnimation.clear();
  cardsInMove = 0;
  actionQueue = {};
}

bool AnimationQueueController::AddActionToQueue(QueuedAction action) {
  if (IsHeld()) return false;
  if (animationStatus != AnimationStatus::none || cardsInMove > 0) {
    actionQueue.push_back(std::move(action));
    return true;
  }
  cardsInMove = 0;
  Run(std::move(action));
  return true;
}

void AnimationQueueController::CastNextAnimation() {
  animationStatus = AnimationStatus::none;
  lastRunAnimation.clear();
  if (actionQueue.empty()) return;
  QueuedAction next = std::move(actionQueue.front());
  actionQueue.pop_front();
  Run(std::move(next));
}

void AnimationQueueController::FinishCardMoving() {
  --cardsInMove;
  if (cardsInMove > 0) return;
  cardsInMove = 0;
  CastNextAnimation();
}

bool AnimationQueueController::IsRunningOrWaiting(const std::string& name) const {
  if (lastRunAnimation == name) return true;
  for (const QueuedAction& waiting : actionQueue)
    if (waiting.name == name) return true;
  return false;
}

bool AnimationQueueController::IsCurrentActionUndoOrGetCard() const {
  return lastRunAnimation == "GetCard" || lastRunAnimation == "Undo";
}

// What waits was asked of the board as it was before the hold: an undo queued behind the
// move that brings the autocomplete offer or wins the game must not run under either.
void AnimationQueueController::Hold(BoardHold hold) {
  holds_ |= static_cast<unsigned>(hold);
  actionQueue.clear();
}

void AnimationQueueController::ReleaseHold(BoardHold hold) {
  holds_ &= ~static_cast<unsigned>(hold);
}

bool AnimationQueueController::IsSettled() const {
  return animationStatus == AnimationStatus::none && cardsInMove == 0 && actionQueue.empty();
}

void AnimationQueueController::Run(QueuedAction action) {
  lastRunAnimation = action.name;
  ActionsManager::RunAction(action.run);
}
