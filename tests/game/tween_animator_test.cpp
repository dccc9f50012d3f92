#include "animation/tween_animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "animation/timer.h"
#include "host/engine.h"
#include "host/fade_group.h"
#include "host/time.h"

namespace {

constexpr double kFrame = 0.0625;

host::EngineConfig TestConfig() {
  host::EngineConfig config;
  config.prefsFolder = testing::TempDir();
  return config;
}

// A scene with the animator and one target node, one frame already run so that the frame
// delta of the starting frame is kFrame.
class TweenAnimatorTest : public testing::Test {
 protected:
  TweenAnimatorTest() : engine(TestConfig()) {
    animator = Add("TweenAnimator")->AddComponent<TweenAnimator>();
    target = Add("Target");
    engine.Step(kFrame);
  }

  host::Node* Add(const char* name, host::Node* parent = nullptr) {
    return (parent ? parent : engine.sceneRoot())->AddChild(host::Node::Create(name));
  }
  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }

  host::Engine engine;
  TweenAnimator* animator = nullptr;
  host::Node* target = nullptr;
  int completed = 0;
  int updated = 0;
  TweenAnimator::Action onComplete = [this] { ++completed; };
  TweenAnimator::Action onUpdate = [this] { ++updated; };
};

TEST_F(TweenAnimatorTest, StoresItselfAsTheSceneInstance) {
  EXPECT_EQ(TweenAnimator::instance, animator);
}

TEST_F(TweenAnimatorTest, LerpMoveStepsEachFrameAndKeepsDepthUntilItLands) {
  animator->animationMethod = Enums::LerpType::lerp;
  target->SetPosition({0, 0, 5});
  animator->RunMoveAnimation(target, {100, 0, 0}, 0.25f, 0, onComplete, onUpdate, false);

  // The first step runs in the starting frame.
  for (float x : {25.0f, 50.0f, 75.0f, 100.0f}) {
    EXPECT_FLOAT_EQ(target->position().x, x);
    EXPECT_FLOAT_EQ(target->position().z, 5) << "depth moved early at x = " << x;
    EXPECT_EQ(completed, 0);
    Frames(1);
  }
  EXPECT_EQ(target->position(), (host::Vec3{100, 0, 0}));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(updated, 4);
  Frames(3);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenAnimatorTest, LocalMoveFollowsTheLocalPosition) {
  host::Node* parent = Add("Parent");
  parent->SetPosition({1000, 1000, 0});
  host::Node* child = Add("Child", parent);
  child->SetLocalPosition({0, 0, 0});
  animator->RunMoveAnimation(child, {10, 20, 0}, 0.25f, 0, onComplete, nullptr, true);
  Frames(4);
  EXPECT_EQ(child->localPosition(), (host::Vec3{10, 20, 0}));
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenAnimatorTest, HermiteMoveEasesInAndOut) {
  animator->animationMethod = Enums::LerpType::hermite;
  target->SetPosition({0, 0, 0});
  std::vector<float> xs;
  animator->RunMoveAnimation(
      target, {100, 0, 0}, 1, 0, nullptr, [&] { xs.push_back(target->position().x); }, false);
  Frames(20);

  ASSERT_EQ(xs.size(), 16u);  // t = 15/16 down to 0
  EXPECT_LT(xs.front(), 2);
  EXPECT_GT(xs[14], 98);
  EXPECT_FLOAT_EQ(xs[3], 15.625f);  // t = 0.75
  EXPECT_FLOAT_EQ(xs[7], 50);       // t = 0.5
  EXPECT_FLOAT_EQ(xs.back(), 100);
  // Steps grow towards the middle and shrink again, symmetrically.
  std::vector<float> steps{xs.front()};
  for (size_t i = 1; i < xs.size(); ++i) steps.push_back(xs[i] - xs[i - 1]);
  for (size_t i = 0; i < steps.size(); ++i)
    EXPECT_NEAR(steps[i], steps[steps.size() - 1 - i], 1e-3f) << "step " << i;
  EXPECT_LT(steps[0], steps[4]);
  EXPECT_GT(steps[7], steps[12]);
}

struct OvershootCase {
  Enums::LerpType method;
  bool overshoots;
};

class TweenOvershootTest : public TweenAnimatorTest,
                           public testing::WithParamInterface<OvershootCase> {};

// A frame longer than the remaining time makes t negative for one frame.
TEST_P(TweenOvershootTest, LongLastFrameThenSnapsToTheEnd) {
  const double dt = 0.1;
  Frames(1, dt);
  animator->animationMethod = GetParam().method;
  target->SetPosition({0, 0, 0});
  animator->RunMoveAnimation(target, {100, 0, 0}, 0.25f, 0, onComplete, nullptr, false);
  Frames(2, dt);  // remaining time now -0.05: t = -0.2
  if (GetParam().overshoots)
    EXPECT_NEAR(target->position().x, 120, 0.01f);
  else
    EXPECT_LE(target->position().x, 100);
  EXPECT_EQ(completed, 0);
  Frames(1, dt);
  EXPECT_FLOAT_EQ(target->position().x, 100);
  EXPECT_EQ(completed, 1);
}

INSTANTIATE_TEST_SUITE_P(Easings, TweenOvershootTest,
                         testing::Values(OvershootCase{Enums::LerpType::lerp, true},
                                         OvershootCase{Enums::LerpType::clerp, true},
                                         OvershootCase{Enums::LerpType::sinerp, false},
                                         OvershootCase{Enums::LerpType::coserp, false},
                                         OvershootCase{Enums::LerpType::hermite, false}));

TEST_F(TweenAnimatorTest, EasingFollowsAnimationMethodAndFallsBackToLerp) {
  struct Case {
    int method;
    AnimationDelegate expected;
  } cases[] = {{0, &Mathfx::Hermite}, {1, &Mathfx::Sinerp}, {2, &Mathfx::Coserp},
               {3, &Mathfx::Berp},    {4, &Mathfx::Clerp},  {5, &Mathfx::Lerp},
               {9, &Mathfx::Lerp},    {-1, &Mathfx::Lerp}};
  EXPECT_EQ(animator->GetAnimationMethod(), &Mathfx::Hermite) << "default";
  for (const Case& c : cases) {
    animator->animationMethod = static_cast<Enums::LerpType>(c.method);
    EXPECT_EQ(animator->GetAnimationMethod(), c.expected) << "animationMethod " << c.method;
  }
}

TEST_F(TweenAnimatorTest, FadeWithDelayCapturesItsStartWhenTheDelayEnds) {
  animator->animationMethod = Enums::LerpType::lerp;
  auto* group = target->AddComponent<host::FadeGroup>();
  group->alpha = 1;
  animator->RunFadeAnimation(group, 0, 1, 0.5f, onComplete, onUpdate);
  EXPECT_EQ(updated, 0);
  Frames(2);
  group->alpha = 0.4f;  // changed during the delay
  Frames(4);            // 0.375 s since the call
  EXPECT_FLOAT_EQ(group->alpha, 0.4f);
  EXPECT_EQ(updated, 0);
  Frames(4);
  // Had the start been taken at the call, the fade would now be near 1.
  EXPECT_GT(updated, 0);
  EXPECT_LT(group->alpha, 0.4f);
  EXPECT_GT(group->alpha, 0.3f);
  Frames(20);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenAnimatorTest, ZeroTimeMoveLandsBeforeTheCallReturns) {
  target->SetPosition({1, 2, 3});
  animator->RunMoveAnimation(target, {7, 8, 9}, 0, 0, onComplete, onUpdate, false);
  EXPECT_EQ(target->position(), (host::Vec3{7, 8, 9}));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(updated, 0);
}

TEST_F(TweenAnimatorTest, RotationEndsAtTheWorldAnglesUnderARotatedParent) {
  host::Node* parent = Add("Parent");
  parent->SetLocalEulerAngles({0, 0, 30});
  host::Node* child = Add("Child", parent);
  animator->animationMethod = Enums::LerpType::lerp;
  animator->RunRotationAnimation(child, {0, 180, 90}, 0.25f, 0, onComplete, nullptr);
  // First step: a quarter of the way from the world start (0, 0, 30), so world z is 45.
  EXPECT_FLOAT_EQ(child->localEulerAngles().y, 45);
  EXPECT_FLOAT_EQ(child->localEulerAngles().z, 15);
  Frames(4);
  EXPECT_EQ(child->localEulerAngles(), (host::Vec3{0, 180, 60}));
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenAnimatorTest, ScaleEasesEveryAxis) {
  animator->animationMethod = Enums::LerpType::lerp;
  target->SetLocalScale({1, 1, 1});
  animator->RunScaleAnimation(target, {2, 3, 0}, 0.25f, 0, onComplete, nullptr);
  EXPECT_EQ(target->localScale(), (host::Vec3{1.25f, 1.5f, 0.75f}));
  Frames(4);
  EXPECT_EQ(target->localScale(), (host::Vec3{2, 3, 0}));
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenAnimatorTest, ShakeOscillatesSidewaysAndReturns) {
  animator->shakePower = 10;
  animator->shakeSpeed = 3.1415927f * 4;  // two swings per second
  target->SetPosition({50, 60, 1});
  // Seven frames of 0.0625 s; the last one ends off-centre, at sin(7/4 pi).
  animator->RunShakeAnimation(target, 0.4375f, onComplete);
  EXPECT_NEAR(target->position().x, 50 + 10 * std::sin(3.1415927f / 4), 1e-3f);
  EXPECT_FLOAT_EQ(target->position().y, 60);
  float leftmost = target->position().x, rightmost = leftmost;
  for (int i = 0; i < 6; ++i) {
    Frames(1);
    leftmost = std::min(leftmost, target->position().x);
    rightmost = std::max(rightmost, target->position().x);
  }
  EXPECT_NEAR(rightmost, 60, 1e-3f);
  EXPECT_NEAR(leftmost, 40, 1e-3f);
  EXPECT_NEAR(target->position().x, 50 - 10 * std::sin(3.1415927f / 4), 1e-3f);
  EXPECT_EQ(completed, 0);
  Frames(1);
  EXPECT_EQ(target->position(), (host::Vec3{50, 60, 1}));
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenAnimatorTest, ShakeWithNoTimeCompletesAtOnceInPlace) {
  animator->shakePower = 10;
  animator->shakeSpeed = 5;
  target->SetPosition({50, 60, 1});
  animator->RunShakeAnimation(target, 0, onComplete);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(target->position(), (host::Vec3{50, 60, 1}));
}

TEST_F(TweenAnimatorTest, KillStopsWithoutCallbacksAtTheLastValue) {
  animator->animationMethod = Enums::LerpType::lerp;
  target->SetPosition({0, 0, 0});
  host::RoutineHandle move =
      animator->RunMoveAnimation(target, {100, 0, 0}, 0.25f, 0, onComplete, onUpdate, false);
  Frames(1);
  animator->Kill(move);
  Frames(6);
  EXPECT_FLOAT_EQ(target->position().x, 50);
  EXPECT_EQ(updated, 2);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenAnimatorTest, KillIgnoresNullAndFinishedHandles) {
  host::RoutineHandle finished =
      animator->RunMoveAnimation(target, {1, 1, 0}, 0, 0, nullptr, nullptr, false);
  ASSERT_EQ(target->position(), (host::Vec3{1, 1, 0}));
  host::Node* other = Add("Other");
  animator->RunMoveAnimation(other, {100, 0, 0}, 0.25f, 0, onComplete, nullptr, false);
  animator->Kill(finished);
  animator->Kill(host::RoutineHandle{});
  Frames(5);
  EXPECT_EQ(other->position(), (host::Vec3{100, 0, 0}));
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenAnimatorTest, RoutineWhoseTargetIsDestroyedEndsQuietly) {
  host::Node* doomed = Add("Doomed");
  animator->RunMoveAnimation(doomed, {100, 0, 0}, 0.5f, 0, onComplete, nullptr, false);
  animator->RunShakeAnimation(doomed, 0.5f, onComplete);
  host::Node::Destroy(doomed);
  Frames(12);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenAnimatorTest, RoutinesFreezeWhileTheTimeScaleIsZero) {
  animator->animationMethod = Enums::LerpType::lerp;
  target->SetPosition({0, 0, 0});
  animator->RunMoveAnimation(target, {100, 0, 0}, 0.25f, 0, onComplete, onUpdate, false);
  host::Time::SetTimeScale(0);
  Frames(10);
  EXPECT_FLOAT_EQ(target->position().x, 25);
  EXPECT_EQ(updated, 11);  // still called every frame
  host::Time::SetTimeScale(1);
  Frames(4);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenAnimatorTest, TimerStartedDuringPauseWaitsForScaledTime) {
  int fired = 0;
  host::Time::SetTimeScale(0);
  Timer(0.5f, [&] { ++fired; });
  Frames(40);
  EXPECT_EQ(fired, 0);
  host::Time::SetTimeScale(1);
  Frames(7);  // 0.4375 s of scaled time
  EXPECT_EQ(fired, 0);
  Frames(2);
  EXPECT_EQ(fired, 1);
  Frames(10);
  EXPECT_EQ(fired, 1);
}

}  // namespace
