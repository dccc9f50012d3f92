#include "animation/timer.h"

#include <utility>

#include "animation/tween_animator.h"

// Without an animator in the scene there is nothing to run the wait on; the action is
// dropped rather than run early.
Timer::Timer(float time, std::function<void()> finishAction) {
  if (TweenAnimator::instance) TweenAnimator::instance->RunTimer(time, std::move(finishAction));
}
