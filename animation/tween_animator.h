#pragma once
// The game's own tween routines: move, rotate, scale, fade, shake and wait, each a frame
// routine of this behaviour with the easing curve chosen by animationMethod.

#include <functional>

#include "animation/lerp_type.h"
#include "animation/mathfx.h"
#include "host/behaviour.h"
#include "host/fade_group.h"
#include "host/math.h"
#include "host/node.h"
#include "host/routine.h"

class TweenAnimator : public host::Behaviour {
 public:
  using Action = std::function<void()>;

  static TweenAnimator* instance;

  Enums::LerpType animationMethod = Enums::LerpType::hermite;
  float shakePower = 0;  // world units
  float shakeSpeed = 0;  // radians per second of scaled time

  // Each Run... starts a routine whose first step runs before it returns. The target must
  // outlive the routine; if it goes anyway, the routine ends without callbacks.
  host::RoutineHandle RunMoveAnimation(host::Node* target, host::Vec3 to, float animTime,
                                       float delay, Action onComplete, Action onUpdate,
                                       bool isLocal);
  // to: Euler angles in degrees.
  host::RoutineHandle RunRotationAnimation(host::Node* target, host::Vec3 to, float animTime,
                                           float delay, Action onComplete, Action onUpdate);
  host::RoutineHandle RunScaleAnimation(host::Node* target, host::Vec3 to, float animTime,
                                        float delay, Action onComplete, Action onUpdate);
  host::RoutineHandle RunFadeAnimation(host::FadeGroup* target, float to, float animTime,
                                       float delay, Action onComplete, Action onUpdate);
  host::RoutineHandle RunTimer(float animTime, Action onComplete);
  host::RoutineHandle RunShakeAnimation(host::Node* target, float animTime, Action onComplete);

  // Stops the routine without callbacks; a null or finished handle is ignored.
  void Kill(host::RoutineHandle animation);

  AnimationDelegate GetAnimationMethod() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
