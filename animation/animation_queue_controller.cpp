#include "animation/animation_queue_controller.h"

#include <utility>

void AnimationQueueController::Awake() {
  Expose("ResetState", [this] { ResetState(); });
  ResetState();
}

void AnimationQueueController::ResetState() {
  animationStatus = AnimationStatus::none;
  lastRunAnimation.clear();
  cardsInMove = 0;
  actionQueue = {};
}

void AnimationQueueController::AddActionToQueue(QueuedAction action) {
  if (animationStatus != AnimationStatus::none || cardsInMove > 0) {
    actionQueue.push_back(std::move(action));
    return;
  }
  cardsInMove = 0;
  Run(std::move(action));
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

bool AnimationQueueController::IsCurrentActionUndoOrGetCard() const {
  return lastRunAnimation == "GetCard" || lastRunAnimation == "Undo";
}

void AnimationQueueController::Run(QueuedAction action) {
  lastRunAnimation = action.name;
  ActionsManager::RunAction(action.run);
}
