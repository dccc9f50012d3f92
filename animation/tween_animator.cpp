#include "animation/tween_animator.h"

#include <cmath>
#include <utility>

#include "animation/actions_manager.h"
#include "host/time.h"

TweenAnimator* TweenAnimator::instance = nullptr;

namespace {

using Action = TweenAnimator::Action;

// One animated value of a target: how to tell the target is still there, read the value,
// write it, and build the stepping value from the eased components.
template <class V>
struct Channel {
  std::function<bool()> alive;
  std::function<V()> read;
  std::function<void(V)> write;
  std::function<V(AnimationDelegate f, V to, V from, float t)> ease;
};

host::Vec3 EaseEach(AnimationDelegate f, host::Vec3 to, host::Vec3 from, float t) {
  return {f(to.x, from.x, t), f(to.y, from.y, t), f(to.z, from.z, t)};
}

// The routine behind move, rotation, scale and fade. The easing and the start value are
// read when the delay is over, not when the routine is started. The progress t runs from
// 1 down to 0 and is handed to the easing function with the end value first, so t = 1 is
// the start value; t is not clamped and can dip below 0 on the last stepping frame.
template <class V>
host::Routine Animate(const TweenAnimator* animator, Channel<V> channel, V to, float animTime,
                      float delay, Action onComplete, Action onUpdate) {
  if (delay > 0) co_await host::WaitForSeconds{delay};
  if (!channel.alive()) co_return;
  const AnimationDelegate f = animator->GetAnimationMethod();
  const V from = channel.read();
  float timeRemaining = animTime;
  while (timeRemaining > 0) {
    timeRemaining -= host::Time::deltaTime();
    const float t = timeRemaining / animTime;
    channel.write(channel.ease(f, to, from, t));
    ActionsManager::RunAction(onUpdate);
    co_await host::NextFrame{};
    if (!channel.alive()) co_return;
  }
  channel.write(to);
  ActionsManager::RunAction(onComplete);
}

host::Routine Wait(float animTime, Action onComplete) {
  co_await host::WaitForSeconds{animTime};
  ActionsManager::RunAction(onComplete);
}

host::Routine Shake(const TweenAnimator* animator, host::NodeRef target, float animTime,
                    Action onComplete) {
  host::Node* node = target.get();
  if (!node) co_return;
  const host::Vec3 from = node->position();
  float t = 0;
  while (t < animTime) {
    t += host::Time::deltaTime();
    const float offset = animator->shakePower * std::sin(t * animator->shakeSpeed);
    node->SetPosition(from + host::Vec3{1, 0, 0} * offset);
    co_await host::NextFrame{};
    node = target.get();
    if (!node) co_return;
  }
  node->SetPosition(from);
  ActionsManager::RunAction(onComplete);
}

// The scene tree composes rotations as Euler angles added along the ancestors.
host::Vec3 WorldEuler(const host::Node* node) {
  host::Vec3 sum{};
  for (const host::Node* n = node; n; n = n->parent()) sum = sum + n->localEulerAngles();
  return sum;
}

void SetWorldEuler(host::Node* node, host::Vec3 world) {
  const host::Node* parent = node->parent();
  node->SetLocalEulerAngles(parent ? world - WorldEuler(parent) : world);
}

std::function<bool()> AliveCheck(host::NodeRef ref) {
  return [ref] { return static_cast<bool>(ref); };
}

}  // namespace

void TweenAnimator::Awake() {
  instance = this;
}

void TweenAnimator::OnDestroy() {
  if (instance == this) instance = nullptr;
}

host::RoutineHandle TweenAnimator::RunMoveAnimation(host::Node* target, host::Vec3 to,
                                                    float animTime, float delay, Action onComplete,
                                                    Action onUpdate, bool isLocal) {
  const host::NodeRef ref(target);
  Channel<host::Vec3> channel{
      AliveCheck(ref),
      [ref, isLocal] { return isLocal ? ref.get()->localPosition() : ref.get()->position(); },
      [ref, isLocal](host::Vec3 p) {
        if (isLocal)
          ref.get()->SetLocalPosition(p);
        else
          ref.get()->SetPosition(p);
      },
      // Depth stays where it was until the move lands.
      [](AnimationDelegate f, host::Vec3 end, host::Vec3 from, float t) {
        return host::Vec3{f(end.x, from.x, t), f(end.y, from.y, t), from.z};
      }};
  return StartCoroutine(Animate(this, std::move(channel), to, animTime, delay,
                                std::move(onComplete), std::move(onUpdate)));
}

host::RoutineHandle TweenAnimator::RunRotationAnimation(host::Node* target, host::Vec3 to,
                                                        float animTime, float delay,
                                                        Action onComplete, Action onUpdate) {
  const host::NodeRef ref(target);
  Channel<host::Vec3> channel{AliveCheck(ref), [ref] { return WorldEuler(ref.get()); },
                              [ref](host::Vec3 e) { SetWorldEuler(ref.get(), e); }, EaseEach};
  return StartCoroutine(Animate(this, std::move(channel), to, animTime, delay,
                                std::move(onComplete), std::move(onUpdate)));
}

host::RoutineHandle TweenAnimator::RunScaleAnimation(host::Node* target, host::Vec3 to,
                                                     float animTime, float delay, Action onComplete,
                                                     Action onUpdate) {
  const host::NodeRef ref(target);
  Channel<host::Vec3> channel{AliveCheck(ref), [ref] { return ref.get()->localScale(); },
                              [ref](host::Vec3 s) { ref.get()->SetLocalScale(s); }, EaseEach};
  return StartCoroutine(Animate(this, std::move(channel), to, animTime, delay,
                                std::move(onComplete), std::move(onUpdate)));
}

host::RoutineHandle TweenAnimator::RunFadeAnimation(host::FadeGroup* target, float to,
                                                    float animTime, float delay, Action onComplete,
                                                    Action onUpdate) {
  const host::BehaviourRef<host::FadeGroup> ref(target);
  Channel<float> channel{
      [ref] { return static_cast<bool>(ref); }, [ref] { return ref.get()->alpha; },
      [ref](float a) { ref.get()->alpha = a; },
      [](AnimationDelegate f, float end, float from, float t) { return f(end, from, t); }};
  return StartCoroutine(Animate(this, std::move(channel), to, animTime, delay,
                                std::move(onComplete), std::move(onUpdate)));
}

host::RoutineHandle TweenAnimator::RunTimer(float animTime, Action onComplete) {
  return StartCoroutine(Wait(animTime, std::move(onComplete)));
}

host::RoutineHandle TweenAnimator::RunShakeAnimation(host::Node* target, float animTime,
                                                     Action onComplete) {
  return StartCoroutine(Shake(this, host::NodeRef(target), animTime, std::move(onComplete)));
}

void TweenAnimator::Kill(host::RoutineHandle animation) {
  if (animation && animation.IsRunning()) StopCoroutine(animation);
}

AnimationDelegate TweenAnimator::GetAnimationMethod() const {
  switch (animationMethod) {
    case Enums::LerpType::hermite:
      return &Mathfx::Hermite;
    case Enums::LerpType::sinerp:
      return &Mathfx::Sinerp;
    case Enums::LerpType::coserp:
      return &Mathfx::Coserp;
    case Enums::LerpType::berp:
      return &Mathfx::Berp;
    case Enums::LerpType::clerp:
      return &Mathfx::Clerp;
    case Enums::LerpType::lerp:
      break;
  }
  return &Mathfx::Lerp;
}
