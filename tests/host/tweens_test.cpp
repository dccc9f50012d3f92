// Tweens: timing, easing, delays, killing and the time scale.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/fade_group.h"
#include "host/time.h"
#include "host/tween.h"
#include "host/tween_runner.h"
#include "host_test_support.h"

namespace host_test {
namespace {

using host::Node;
using host::Tween;
using host::Tweens;
using host::Vec3;

class TweenTest : public EngineTest {
 protected:
  TweenTest() {
    // A sixteenth of a second per frame: a tween of 0.25 s takes exactly 4 frames and one of 0.125
    // s takes 2, which the step counts below rely on.
    h.SetFrameDt(0.0625);  // exact in binary, so the steps are exact too
    n = MakeNode("n");
  }
  Node* n;
};

TEST_F(TweenTest, MoveRunsFromTheCreationFrameWithTheDefaultEaseAndCompletesOnce) {
  int completions = 0;
  Tween t = Tweens::MoveWorld(n, {100, 0, 0}, 0.25f).OnComplete([&] { ++completions; });
  h.Step();  // a quarter: OutQuad gives 1 - 0.75^2
  // 100 * (1 - 0.5625) = 43.75.
  EXPECT_NEAR(n->position().x, 100 * (1 - 0.75 * 0.75), 1e-3);
  h.Step();
  // Halfway in time, OutQuad is at 1 - 0.5^2 = 0.75 of the distance.
  EXPECT_NEAR(n->position().x, 75, 1e-3);
  h.Step(2);
  EXPECT_FLOAT_EQ(n->position().x, 100);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
  // Further frames must not run the completion again.
  h.Step(3);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillByTargetNeverRunsTheCompletion) {
  bool completed = false;
  Tweens::ScaleTo(n, {2, 2, 2}, 1).OnComplete([&] { completed = true; });
  // A tween on another node, which must not be counted among those killed.
  Tweens::MoveWorld(MakeNode("other"), {5, 5, 0}, 1);
  h.Step();
  EXPECT_EQ(Tweens::KillTweensOf(n), 1);
  h.Advance(2);
  EXPECT_FALSE(completed);
  // The scale stays where the kill left it, short of the target.
  EXPECT_LT(n->localScale().x, 2);

  // With complete = true the tween jumps to its end and completes.
  Tweens::ScaleTo(n, {3, 3, 3}, 1).OnComplete([&] { completed = true; });
  EXPECT_EQ(Tweens::KillTweensOf(n, true), 1);
  // Already true without another step: the completion runs inside the kill call.
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(n->localScale().x, 3);
}

TEST_F(TweenTest, KillByHandleStopsWithoutCompletion) {
  bool completed = false;
  Tween t = Tweens::MoveWorld(n, {100, 0, 0}, 1).OnComplete([&] { completed = true; });
  t.Kill();
  h.Advance(2);
  EXPECT_FALSE(completed);
  // Killed before its first frame, so the node has not moved at all.
  EXPECT_EQ(n->position().x, 0);
}

// The delay of 0.25 s takes 4 frames. One frame later a quarter of the way from 50 to 100 is done,
// giving 62.5; a start value taken at creation would give 25.
TEST_F(TweenTest, ADelayedTweenCapturesItsStartValueWhenTheDelayEnds) {
  Tweens::MoveWorld(n, {100, 0, 0}, 0.25f).SetDelay(0.25f).SetEase(host::Ease::Linear);
  h.Step(2);
  n->SetPosition({50, 0, 0});  // moved by someone else during the delay
  h.Step(2);                   // the delay ends within this frame: nothing left of it to move
  EXPECT_NEAR(n->position().x, 50, 1e-3);
  h.Step();
  EXPECT_NEAR(n->position().x, 62.5, 1e-3);
}

TEST_F(TweenTest, ShakeEndsExactlyWhereItBegan) {
  n->SetLocalPosition({123.25f, 456.5f, 0});
  Tween t = Tweens::ShakePosition(n, 0.5f, {30, 30, 0});
  bool moved = false;
  // Seven of the shake's 8 frames. A single frame may happen to pass through the start, so a move
  // in one of them is enough.
  for (int i = 0; i < 7; ++i) {
    h.Step();
    moved = moved || n->localPosition() != Vec3{123.25f, 456.5f, 0};
  }
  EXPECT_TRUE(moved);
  h.Advance(0.5);
  EXPECT_FALSE(t.IsActive());
  // Compared exactly: the start position has to be put back, not approached.
  EXPECT_EQ(n->localPosition(), (Vec3{123.25f, 456.5f, 0}));
}

TEST_F(TweenTest, ShakeWithoutRandomnessSwingsAlongItsStrengthOnly) {
  // 0.1 s is now ten frames. Nine are watched, and the two after the loop go past the end even if
  // rounding delays it by a frame.
  h.SetFrameDt(0.01);
  Tweens::ShakePosition(n, 0.1f, {20, 0, 0}, 16, 0, false, true);
  float widest = 0;
  for (int i = 0; i < 9; ++i) {
    h.Step();
    EXPECT_EQ(n->localPosition().y, 0);
    widest = std::max(widest, std::abs(n->localPosition().x));
  }
  // The lower bound shows a real swing, the upper one that the strength is never exceeded.
  EXPECT_GT(widest, 5);
  EXPECT_LE(widest, 20);
  h.Step(2);
  EXPECT_EQ(n->localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(TweenTest, RotateToTurnsEachComponentTheShortestWay) {
  n->SetLocalEulerAngles({0, 350, 10});
  Tweens::RotateTo(n, {0, 10, 350}, 0.25f).SetEase(host::Ease::Linear);
  h.Step(2);  // halfway
  // From 350 to 10 the short way is +20, not -340, so halfway is 360. For z, 10 to 350 is -20,
  // which makes 0.
  EXPECT_NEAR(n->localEulerAngles().y, 360, 1e-3);
  EXPECT_NEAR(n->localEulerAngles().z, 0, 1e-3);
  h.Step(2);
  // The end is the target as given, not the 370 and -10 that the turns add up to.
  EXPECT_EQ(n->localEulerAngles(), (Vec3{0, 10, 350}));
}

TEST_F(TweenTest, FadeTargetsTheGroupAndIsKilledThroughItsNode) {
  auto* g = n->AddComponent<host::FadeGroup>();
  g->alpha = 0;
  Tweens::Fade(g, 1, 0.25f).SetEase(host::Ease::Linear);
  h.Step(2);
  EXPECT_NEAR(g->alpha, 0.5f, 1e-4);
  // The tween's target is the group, a component, yet killing by its node finds it.
  EXPECT_EQ(Tweens::KillTweensOf(n), 1);
  h.Step(2);
  EXPECT_NEAR(g->alpha, 0.5f, 1e-4);
}

TEST_F(TweenTest, AnchorPosYTweensTheAnchoredPosition) {
  n->SetAnchorMin({0, 1});
  n->SetAnchorMax({0, 1});
  n->SetAnchoredPosition({40, -300});
  Tweens::AnchorPosY(n, 0, 0.25f);
  h.Step(4);
  EXPECT_NEAR(n->anchoredPosition().y, 0, 1e-3);
  // Only y is tweened; x keeps its value.
  EXPECT_NEAR(n->anchoredPosition().x, 40, 1e-3);
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensButNotUnscaledOnes) {
  Node* other = MakeNode("other");
  Tweens::MoveWorld(n, {100, 0, 0}, 0.25f);
  Tweens::MoveWorld(other, {100, 0, 0}, 0.25f).SetUnscaled();
  host::Time::SetTimeScale(0);
  h.Step(4);
  EXPECT_EQ(n->position().x, 0);
  EXPECT_FLOAT_EQ(other->position().x, 100);
  host::Time::SetTimeScale(1);
  // The stopped tween made no progress during the 4 frames before, so it needs its full 4 frames
  // now.
  h.Step(4);
  EXPECT_FLOAT_EQ(n->position().x, 100);
}

TEST_F(TweenTest, ATweenWhoseNodeIsGoneIsDroppedSilently) {
  bool completed = false;
  Tweens::MoveWorld(n, {100, 0, 0}, 0.25f).OnComplete([&] { completed = true; });
  Node::Destroy(n);
  // Two frames more than the tween would have needed, so a completion would have shown.
  h.Step(6);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CompletionMayStartANewTweenOnTheSameNode) {
  int legs = 0;
  // The callback starts a tween while the finished one is being completed, so the runner has to
  // allow its tweens to change at that point.
  Tweens::MoveWorld(n, {100, 0, 0}, 0.125f).OnComplete([&] {
    ++legs;
    Tweens::MoveWorld(n, {0, 0, 0}, 0.125f).OnComplete([&] { ++legs; });
  });
  h.Step(2);
  EXPECT_EQ(legs, 1);
  // Only the new tween counts; the finished one is already gone.
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  h.Step(2);
  EXPECT_EQ(legs, 2);
  EXPECT_FLOAT_EQ(n->position().x, 0);
}

TEST(Easing, CurvesRunFromZeroToOne) {
  for (auto e : {host::Ease::Linear, host::Ease::InQuad, host::Ease::OutQuad, host::Ease::InOutQuad,
                 host::Ease::OutCubic, host::Ease::InOutSine, host::Ease::OutBack}) {
    EXPECT_NEAR(host::Evaluate(e, 0), 0, 1e-5);
    EXPECT_NEAR(host::Evaluate(e, 1), 1, 1e-5);
  }
  EXPECT_FLOAT_EQ(host::Evaluate(host::Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(host::Evaluate(host::Ease::InQuad, 0.5f), 0.25f);
  // OutBack overshoots its target before settling, so values above 1 are expected on the way.
  EXPECT_GT(host::Evaluate(host::Ease::OutBack, 0.8f), 1);
}

}  // namespace
}  // namespace host_test
