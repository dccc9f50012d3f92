// Long frames: the engine counts at most a third of a second per frame, and the timed work
// that one long frame jumps past (routine waits, delayed calls, tween completions) runs in
// time order, each exactly once, as it would over the short frames it stands for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "host/fade_group.h"
#include "host/time.h"
#include "host/tween.h"
#include "host_test_support.h"

namespace host_test {
namespace {

using host::Routine;
using host::WaitForSeconds;
using ::testing::ElementsAre;

constexpr double kFrame = 1.0 / 60;

// Timed work of every kind, each noting its name when it runs.
class Timed : public host::Behaviour {
 public:
  Journal* journal = nullptr;
  std::function<void()> onFirst;  // run by the delayed call "First"

  void Awake() override {
    Expose("First", [this] {
      Note("invoke First");
      if (onFirst) onFirst();
    });
    Expose("Second", [this] { Note("invoke Second"); });
    Expose("Tick", [this] { Note("tick"); });
  }
  void Note(const std::string& what) { journal->push_back(what); }

  Routine TwoWaits(float first, float second) {
    co_await WaitForSeconds{first};
    Note("routine first wait");
    co_await WaitForSeconds{second};
    Note("routine second wait");
  }
  Routine EveryFrame(int* steps) {
    for (;;) {
      ++*steps;
      co_await host::NextFrame{};
    }
  }
  void Tween(const std::string& name, float duration) {
    host::Tweens::MoveWorld(node(), {1, 2, 0}, duration).OnComplete([this, name] {
      Note("tween " + name);
    });
  }
};

class LongFrames : public EngineTest {
 protected:
  Timed* MakeTimed() {
    auto* t = MakeNode("timed")->AddComponent<Timed>();
    t->journal = &j;
    return t;
  }

  // Work falling due at 0.02, 0.05, 0.1, 0.12, 0.15, 0.2, 0.22, 0.3 and 0.32 s.
  void Schedule(Timed* t) {
    t->InvokeRepeating("Tick", 0.02f, 0.1f);
    t->Invoke("First", 0.05f);
    t->StartCoroutine(t->TwoWaits(0.1f, 0.1f));
    t->Tween("short", 0.15f);
    t->Tween("long", 0.3f);
  }
};

TEST_F(LongFrames, AFrameCountsAtMostAThirdOfASecondWhileTheRealClockKeepsTheWholeStall) {
  h.StepBy(5.0);
  EXPECT_FLOAT_EQ(host::Time::deltaTime(), 1.f / 3);
  EXPECT_FLOAT_EQ(host::Time::unscaledDeltaTime(), 1.f / 3);
  EXPECT_NEAR(host::Time::time(), 1.0 / 3, 1e-9);
  EXPECT_NEAR(host::Time::unscaledTime(), 1.0 / 3, 1e-9);
  EXPECT_NEAR(host::Time::realtimeSinceStartup(), 5.0, 1e-9);
  EXPECT_EQ(host::Time::frameCount(), 1u);
  host::Time::SetTimeScale(2);
  h.StepBy(0.25);  // shorter than the bound: as it came, times the scale
  EXPECT_FLOAT_EQ(host::Time::deltaTime(), 0.5f);
  EXPECT_NEAR(host::Time::realtimeSinceStartup(), 5.25, 1e-9);
}

TEST_F(LongFrames, OneLongFrameRunsWhatItJumpsPastInTimeOrderEachOnce) {
  Timed* t = MakeTimed();
  Schedule(t);
  h.StepBy(1.0 / 3);
  const Journal longFrame = j;
  EXPECT_THAT(longFrame,
              ElementsAre("tick", "invoke First", "routine first wait", "tick", "tween short",
                          "routine second wait", "tick", "tween long", "tick"));

  // The same work over short frames leaves the same journal.
  t->CancelInvoke();
  j.clear();
  Schedule(MakeTimed());
  for (int i = 0; i < 20; ++i) h.StepBy(kFrame);
  EXPECT_EQ(j, longFrame);
}

TEST_F(LongFrames, WhatACallbackStartsInsideALongFrameRunsOnFromThatMoment) {
  Timed* t = MakeTimed();
  // At 0.05 s: a delayed call for 0.05 s later and a tween of 0.1 s, both due inside the
  // frame; a tween started before them ends at 0.2 s, between the two.
  t->onFirst = [t] {
    t->Invoke("Second", 0.05f);
    t->Tween("started late", 0.1f);
  };
  t->Invoke("First", 0.05f);
  t->Tween("early", 0.125f);
  t->Tween("late", 0.2f);
  h.StepBy(1.0 / 3);
  EXPECT_THAT(j, ElementsAre("invoke First", "invoke Second", "tween early", "tween started late",
                             "tween late"));
}

TEST_F(LongFrames, ARoutineWaitingForTheNextFrameStepsOncePerFrameHoweverLong) {
  Timed* t = MakeTimed();
  int steps = 0;
  t->StartCoroutine(t->EveryFrame(&steps));
  EXPECT_EQ(steps, 1);
  h.StepBy(1.0);
  EXPECT_EQ(steps, 2);
  h.StepBy(kFrame);
  EXPECT_EQ(steps, 3);
}

TEST_F(LongFrames, APauseMadeInsideALongFrameStopsScaledWorkAtOnceButNotUnscaled) {
  Timed* t = MakeTimed();
  auto* group = MakeNode("panel")->AddComponent<host::FadeGroup>();
  group->alpha = 0;
  t->onFirst = [] { host::Time::SetTimeScale(0); };
  t->Invoke("First", 0.05f);
  t->Invoke("Second", 0.2f);
  t->Tween("scaled", 0.25f);
  host::Tweens::Fade(group, 1, 0.25f).SetUnscaled().OnComplete([this] {
    j.push_back("fade done");
  });
  h.StepBy(1.0 / 3);
  EXPECT_THAT(j, ElementsAre("invoke First", "fade done"));
  EXPECT_NEAR(host::Time::time(), 0.05, 1e-6);
  host::Time::SetTimeScale(1);
  h.StepBy(0.25);
  EXPECT_THAT(j, ElementsAre("invoke First", "fade done", "invoke Second", "tween scaled"));
}

TEST_F(LongFrames, ARepeatingCallCatchesUpOncePerPeriodAndATinyRateCannotHoldAFrame) {
  Timed* t = MakeTimed();
  t->InvokeRepeating("Tick", 0.01f, 0.03f);  // 0.01, 0.04, ... 0.31: eleven in the frame
  h.StepBy(1.0 / 3);
  EXPECT_EQ(std::count(j.begin(), j.end(), "tick"), 11);
  t->CancelInvoke();
  j.clear();
  t->InvokeRepeating("Tick", 0, 1e-9f);  // held to one call per millisecond
  h.StepBy(1.0 / 3);
  EXPECT_LE(std::count(j.begin(), j.end(), "tick"), 335);
  EXPECT_GE(std::count(j.begin(), j.end(), "tick"), 300);
}

}  // namespace
}  // namespace host_test
