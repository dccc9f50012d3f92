// Methods reached by name: messages, broadcasts and delayed calls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/time.h"
#include "host_test_support.h"

namespace host_test {
namespace {

using host::Node;
using ::testing::ElementsAre;

// Exposes "Ping" (writes its label and the frame) and "Show" (activates a node).
class Receiver : public host::Behaviour {
 public:
  Journal* journal = nullptr;
  std::string label;
  // May stay null, and then "Show" only writes its label.
  Node* toShow = nullptr;

  // The lambdas capture this and read the fields when they are called, so Add may fill journal and
  // label after AddComponent. Calling one before that would go through a null journal.
  void Awake() override {
    Expose("Ping", [this](const host::MessageArg& arg) {
      journal->push_back(label + " ping " + std::to_string(host::ArgOr(arg, 0)) + " @" +
                         std::to_string(host::Time::frameCount()));
    });
    Expose("Show", [this] {
      journal->push_back(label + " show");
      if (toShow) toShow->SetActive(true);
    });
    // Each run schedules the next, one frame delta ahead, so a single call starts a chain that
    // goes on until it is cancelled or the behaviour ends.
    Expose("Again", [this] {
      journal->push_back(label + " again @" + std::to_string(host::Time::frameCount()));
      Invoke("Again", host::Time::deltaTime());
    });
  }
};
// Exposes no names; it stands between receivers to show that a message passes over such a
// behaviour and goes on to the next.
class Silent : public host::Behaviour {};

class NamedCalls : public EngineTest {
 protected:
  Receiver* Add(Node* n, const std::string& label) {
    auto* r = n->AddComponent<Receiver>();
    r->journal = &j;
    r->label = label;
    return r;
  }
  // Reads the frame count when called, so build the expectation in the frame that the offset
  // counts from. With offset 0 it names the current frame, with -2 the frame two steps earlier.
  // The cast keeps the sum signed for negative offsets.
  std::string At(int frameOffset) const {
    // Appended, not "@" + string: GCC 12 at -O3 warns falsely on that operator.
    return std::string("@").append(
        std::to_string(static_cast<int>(host::Time::frameCount()) + frameOffset));
  }
};

// The child's receiver stays silent because SendMessage does not descend. An unknown name leaves
// no log here, unlike Invoke, which reports one.
TEST_F(NamedCalls, SendMessageReachesOnlyTheNodesOwnBehavioursThatExposeTheName) {
  Node* n = MakeNode("n");
  Add(n, "first");
  n->AddComponent<Silent>();
  Add(n, "second");
  Add(MakeNode("child", n), "child");
  n->SendMessage("Ping", 7);
  n->SendMessage("NoSuchMethod");
  EXPECT_THAT(j, ElementsAre("first ping 7 " + At(0), "second ping 7 " + At(0)));
  EXPECT_TRUE(logs.empty());
}

// The order is depth first, parents before children and siblings in order: root, a, deep, b. The
// inactive node is left out of the first broadcast. In the second, "a" activates it while the walk
// has not yet come that far, so it answers last.
TEST_F(NamedCalls, BroadcastWalksTheActiveSubtreeLiveInTreeOrder) {
  Node* root = MakeNode("root");
  Node* a = MakeNode("a", root);
  Node* b = MakeNode("b", root);
  Node* hidden = MakeNode("hidden", root);
  Node* deep = MakeNode("deep", a);
  Add(root, "root");
  Receiver* ra = Add(a, "a");
  Add(b, "b");
  Add(hidden, "hidden");
  Add(deep, "deep");
  b->AddComponent<Silent>();
  hidden->SetActive(false);
  ra->toShow = hidden;
  root->BroadcastMessage("Ping", 1);
  EXPECT_THAT(j, ElementsAre("root ping 1 " + At(0), "a ping 1 " + At(0), "deep ping 1 " + At(0),
                             "b ping 1 " + At(0)));
  // A receiver that activates a later node makes it part of the same broadcast.
  j.clear();
  root->BroadcastMessage("Show");
  EXPECT_THAT(j, ElementsAre("root show", "a show", "deep show", "b show", "hidden show"));
}

TEST_F(NamedCalls, InvokeAfterTheFrameDeltaRunsInTheNextFrame) {
  Receiver* r = Add(MakeNode("n"), "r");
  // Gives deltaTime the length of a real frame before "Again" uses it as a delay.
  h.Step();
  // Runs at once, in the current frame, which is At(-2) once the two steps are done. Each later
  // call falls due right at the next frame's time, so rounding must not push it one frame further.
  r->CallMethod("Again");
  h.Step(2);
  EXPECT_THAT(j, ElementsAre("r again " + At(-2), "r again " + At(-1), "r again " + At(0)));
}

// Each round replaces the pending call, so one remains after five rounds and the journal gets one
// line. Without the cancel there would be five.
TEST_F(NamedCalls, CancelAndRescheduleByNameDebounces) {
  Receiver* r = Add(MakeNode("n"), "r");
  for (int i = 0; i < 5; ++i) {
    r->CancelInvoke("Ping");
    r->Invoke("Ping", 0.1f);
    h.Step();
  }
  EXPECT_TRUE(r->IsInvoking("Ping"));
  h.Advance(0.2);
  EXPECT_EQ(j.size(), 1u);
  EXPECT_FALSE(r->IsInvoking("Ping"));
}

TEST_F(NamedCalls, CancelInvokeOfOneBehaviourLeavesAnothersCalls) {
  Receiver* mine = Add(MakeNode("mine"), "mine");
  Receiver* theirs = Add(MakeNode("theirs"), "theirs");
  mine->Invoke("Ping", 0.1f);
  mine->InvokeRepeating("Ping", 0.1f, 0.1f);
  theirs->Invoke("Ping", 0.1f);
  // Without a name it clears all of this behaviour's calls, here both the single and the repeating
  // one. The call of the same name on the other behaviour still runs.
  mine->CancelInvoke();
  EXPECT_FALSE(mine->IsInvoking());
  EXPECT_TRUE(theirs->IsInvoking());
  h.Advance(0.2);
  ASSERT_EQ(j.size(), 1u);
  EXPECT_EQ(j[0].substr(0, 6), "theirs");
}

TEST_F(NamedCalls, InvokeRepeatingRepeatsAtItsRate) {
  h.SetFrameDt(0.05);
  Receiver* r = Add(MakeNode("n"), "r");
  r->InvokeRepeating("Ping", 0.1f, 0.25f);
  h.Advance(1.0);  // due at 0.1, 0.35, 0.6, 0.85
  EXPECT_EQ(j.size(), 4u);
  // The next call would be due at 1.1 s, so the count would grow during the second advance if the
  // cancel missed the repetition.
  r->CancelInvoke("Ping");
  h.Advance(1.0);
  EXPECT_EQ(j.size(), 4u);
}

// Delays run on scaled time: a second at scale 0 uses up none of the 0.1 s, and the call runs once
// the scale is back. The node stays inactive throughout, which neither cancels nor holds up the
// call.
TEST_F(NamedCalls, DelayedCallsStandStillAtTimeScaleZeroAndRunOnInactiveNodes) {
  Receiver* r = Add(MakeNode("n"), "r");
  r->Invoke("Ping", 0.1f);
  r->node()->SetActive(false);
  host::Time::SetTimeScale(0);
  h.Advance(1.0);
  EXPECT_TRUE(j.empty());
  host::Time::SetTimeScale(1);
  h.Advance(0.1);
  EXPECT_EQ(j.size(), 1u);
}

// The exposed lambda holds a raw this, so a call that outlived its behaviour would touch a
// destroyed object.
TEST_F(NamedCalls, DelayedCallsEndWithTheirBehaviour) {
  Receiver* r = Add(MakeNode("n"), "r");
  r->Invoke("Ping", 0.1f);
  Node::Destroy(r->node());
  h.Advance(0.5);
  EXPECT_TRUE(j.empty());
}

TEST_F(NamedCalls, InvokingAnUnknownNameLogsAnError) {
  Receiver* r = Add(MakeNode("n"), "r");
  r->Invoke("Nope", 0);
  h.Step();
  // Stops the test here if nothing was logged, since the next line reads the first entry.
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_THAT(logs[0], ::testing::HasSubstr("Nope"));
}

}  // namespace
}  // namespace host_test
