// Frame routines: when their steps run, how they are stopped and nested.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/time.h"
#include "host_test_support.h"

namespace host_test {
namespace {

using host::NextFrame;
using host::Node;
using host::Routine;
using host::RoutineHandle;
using host::WaitForSeconds;
using ::testing::ElementsAre;

// Counts destroyed coroutine frames: a stopped routine must have its frame destroyed.
struct FrameGuard {
  // Not owned: the counter has to outlive every frame that holds a guard.
  int* destroyed;
  // The guard is a local of the coroutine, so this runs when the body ends and equally when a
  // suspended frame is destroyed.
  ~FrameGuard() { ++*destroyed; }
};

// Writes what its routines do, with frame numbers, into the test's journal. The journal pointer
// has to be set before a routine runs.
class Owner : public host::Behaviour {
 public:
  Journal* journal = nullptr;
  int framesDestroyed = 0;

  // The label is taken by value, so the frame keeps its own copy; a reference could dangle after
  // the first suspension. With 2 steps the body is entered three times: step 0, step 1, then the
  // end.
  Routine Steps(std::string label, int steps) {
    FrameGuard guard{&framesDestroyed};
    for (int i = 0; i < steps; ++i) {
      journal->push_back(label + " step " + std::to_string(i) + " frame " +
                         std::to_string(host::Time::frameCount()));
      co_await NextFrame{};
    }
    journal->push_back(label + " end");
  }
  // Writes nothing before the wait, so the journal stays empty until the time is up.
  Routine Wait(std::string label, float seconds) {
    co_await WaitForSeconds{seconds};
    journal->push_back(label + " at " + std::to_string(host::Time::frameCount()));
  }
  Routine Child() {
    journal->push_back("child first");
    co_await NextFrame{};
    journal->push_back("child second");
  }
  // Awaiting Child() runs it up to its first wait, and the parent goes on only after the child has
  // ended.
  Routine Parent() {
    journal->push_back("parent before");
    co_await Child();
    journal->push_back("parent after");
  }
  void Awake() override {
    // The factory makes a new routine on each call, so the name can be started again after a stop.
    // 1000 steps outlast any test here, so the loop ends only by being stopped.
    ExposeRoutine("coLoop", [this] { return Steps("loop", 1000); });
  }
};

class Routines : public EngineTest {
 protected:
  Owner* MakeOwner() {
    auto* o = MakeNode("owner")->AddComponent<Owner>();
    o->journal = &j;
    // One frame passes before the test begins; tests that need the frame number read it after this
    // call.
    h.Step();
    return o;
  }
};

TEST_F(Routines, FirstStepRunsInsideTheStartCallAndNextFrameResumesOncePerFrame) {
  Owner* o = MakeOwner();
  const auto f = host::Time::frameCount();
  RoutineHandle r = o->StartCoroutine(o->Steps("a", 2));
  EXPECT_THAT(j, ElementsAre("a step 0 frame " + std::to_string(f)));
  EXPECT_TRUE(r.IsRunning());
  // Step 1 comes in frame f + 1 and the end in f + 2; the third frame must add nothing.
  h.Step(3);
  EXPECT_THAT(j, ElementsAre("a step 0 frame " + std::to_string(f),
                             "a step 1 frame " + std::to_string(f + 1), "a end"));
  EXPECT_FALSE(r.IsRunning());
  EXPECT_EQ(o->framesDestroyed, 1);
}

TEST_F(Routines, DeactivatingTheNodeStopsRoutinesWithoutAnotherStep) {
  Owner* o = MakeOwner();
  RoutineHandle r = o->StartCoroutine(o->Steps("a", 10));
  o->node()->SetActive(false);
  EXPECT_FALSE(r.IsRunning());
  // The frame is destroyed within SetActive, not at the next step.
  EXPECT_EQ(o->framesDestroyed, 1);
  o->node()->SetActive(true);
  // Activating the node again does not bring the stopped routine back: the journal keeps its
  // single line.
  h.Step(3);
  EXPECT_EQ(j.size(), 1u);
  // Inactive nodes cannot start routines.
  o->node()->SetActive(false);
  // The refused start gives a handle that tests false, and not even the first step of "b" runs.
  EXPECT_FALSE(o->StartCoroutine(o->Steps("b", 1)));
  EXPECT_EQ(j.size(), 1u);
}

TEST_F(Routines, DestroyingTheNodeStopsItsRoutines) {
  Owner* o = MakeOwner();
  o->StartCoroutine(o->Steps("a", 10));
  // Destruction takes effect later in the frame, so the routine is still resumed once.
  Node::Destroy(o->node());
  const size_t before = j.size();
  h.Step(3);
  EXPECT_EQ(j.size(), before + 1);  // the step of the frame it was destroyed in, then nothing
}

TEST_F(Routines, StartingByNameAfterStoppingLeavesOneRunning) {
  Owner* o = MakeOwner();
  o->StartCoroutine("coLoop");
  o->StopCoroutine("coLoop");
  RoutineHandle again = o->StartCoroutine("coLoop");
  // Drops the first steps that both starts wrote at once.
  j.clear();
  h.Step();
  // One line for one running loop; if the stopped one were still alive there would be two.
  EXPECT_EQ(j.size(), 1u);
  EXPECT_TRUE(again.IsRunning());
  // A name that was never exposed gives an empty handle.
  EXPECT_FALSE(o->StartCoroutine("coNothing"));
}

TEST_F(Routines, StopByHandleAndStopAllOnlyTouchTheirOwn) {
  Owner* o = MakeOwner();
  Owner* other = MakeOwner();
  RoutineHandle a = o->StartCoroutine(o->Steps("a", 10));
  RoutineHandle b = o->StartCoroutine(o->Steps("b", 10));
  RoutineHandle c = other->StartCoroutine(other->Steps("c", 10));
  o->StopCoroutine(a);
  EXPECT_FALSE(a.IsRunning());
  EXPECT_TRUE(b.IsRunning());
  // Reaches only the routines of this component; the one on the other owner goes on.
  o->StopAllCoroutines();
  EXPECT_FALSE(b.IsRunning());
  EXPECT_TRUE(c.IsRunning());
}

TEST_F(Routines, NestedRoutineRunsAtOnceAndResumesItsParentWhenItEnds) {
  Owner* o = MakeOwner();
  o->StartCoroutine(o->Parent());
  EXPECT_THAT(j, ElementsAre("parent before", "child first"));
  // The child's end and the parent's continuation fall in the same frame; returning from a nested
  // routine costs no extra frame.
  h.Step();
  EXPECT_THAT(j, ElementsAre("parent before", "child first", "child second", "parent after"));
}

// The handle names only the outer routine, which is suspended inside the inner one. Both guards
// have to count, or the inner frame has leaked.
TEST_F(Routines, StoppingTheParentDestroysTheNestedFrameToo) {
  struct Nest : host::Behaviour {
    int destroyed = 0;
    Routine Inner() {
      FrameGuard g{&destroyed};
      co_await NextFrame{};
    }
    Routine Outer() {
      FrameGuard g{&destroyed};
      co_await Inner();
    }
  };
  auto* n = MakeNode("n")->AddComponent<Nest>();
  RoutineHandle r = n->StartCoroutine(n->Outer());
  n->StopCoroutine(r);
  EXPECT_EQ(n->destroyed, 2);
}

TEST_F(Routines, ARoutineStartedDuringTheRoutinePassStepsFromTheNextPass) {
  struct Spawner : host::Behaviour {
    Journal* journal = nullptr;
    Routine Late() {
      journal->push_back("late first " + std::to_string(host::Time::frameCount()));
      co_await NextFrame{};
      journal->push_back("late second " + std::to_string(host::Time::frameCount()));
    }
    Routine Early() {
      co_await NextFrame{};
      // Runs in frame f + 1. Late takes its first step inside this call, but its second must wait
      // for f + 2, although the pass that resumed Early is still under way.
      StartCoroutine(Late());
    }
  };
  auto* s = MakeNode("s")->AddComponent<Spawner>();
  s->journal = &j;
  const auto f = host::Time::frameCount();
  s->StartCoroutine(s->Early());
  h.Step(2);
  EXPECT_THAT(j, ElementsAre("late first " + std::to_string(f + 1),
                             "late second " + std::to_string(f + 2)));
}

TEST_F(Routines, ScaledWaitsStandStillWhileTheTimeScaleIsZero) {
  Owner* o = MakeOwner();
  host::Time::SetTimeScale(0);
  o->StartCoroutine(o->Wait("w", 0.5f));
  // Four times the length of the wait, yet none of it counts.
  h.Advance(2.0);
  EXPECT_TRUE(j.empty());
  host::Time::SetTimeScale(1);
  const auto resumed = host::Time::frameCount();
  // 36 frames, a few more than the 30 needed.
  h.Advance(0.6);
  // 0.5 s at 1/60 s per frame: the 30th frame after the scale came back.
  EXPECT_THAT(j, ElementsAre("w at " + std::to_string(resumed + 30)));
}

TEST_F(Routines, RealtimeWaitsRunWhileTheTimeScaleIsZero) {
  struct Rt : host::Behaviour {
    bool done = false;
    Routine Go() {
      co_await host::WaitForSecondsRealtime{0.25f};
      done = true;
    }
  };
  auto* r = MakeNode("r")->AddComponent<Rt>();
  host::Time::SetTimeScale(0);
  r->StartCoroutine(r->Go());
  // 0.2 s is short of the 0.25 s wait, and 0.3 s in all is past it, while scaled time stands still
  // throughout.
  h.Advance(0.2);
  EXPECT_FALSE(r->done);
  h.Advance(0.1);
  EXPECT_TRUE(r->done);
}

// The exception is thrown in the nested routine after a suspension, so it surfaces during
// h.Step(). It has to end the outer routine as well and reach the log without leaving Step().
TEST_F(Routines, AFailingRoutineIsLoggedAndEnds) {
  struct Bad : host::Behaviour {
    Routine Throws() {
      co_await NextFrame{};
      throw std::runtime_error("boom");
    }
    Routine Outer() { co_await Throws(); }
  };
  auto* b = MakeNode("b")->AddComponent<Bad>();
  RoutineHandle r = b->StartCoroutine(b->Outer());
  h.Step();
  EXPECT_FALSE(r.IsRunning());
  ASSERT_FALSE(logs.empty());
  EXPECT_THAT(logs.back(), ::testing::HasSubstr("boom"));
}

}  // namespace
}  // namespace host_test
