// The order in which behaviours are set up, run and torn down.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "host/resources.h"
#include "host/scene_manager.h"
#include "host/tween.h"
#include "host_test_support.h"

namespace host_test {
namespace {

using host::Node;
using ::testing::ElementsAre;

using LifeCycle = EngineTest;

TEST_F(LifeCycle, SceneBuildDefersAwakeThenAwakesEnablesAndStartsInTreeOrder) {
  host::SceneManager::RegisterScene("S", [&] {
    Node* a = MakeNode("a");
    a->AddComponent<Recorder>(&j, "a")->recordUpdates = false;
    Node* b = MakeNode("b", a);
    b->AddComponent<Recorder>(&j, "b")->recordUpdates = false;
    Node* hidden = MakeNode("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>(&j, "hidden");
    j.push_back("built");
  });
  host::SceneManager::LoadSceneNow("S");
  EXPECT_THAT(j, ElementsAre("built", "a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable", "a.Start",
                             "b.Start"));
  EXPECT_EQ(host::SceneManager::activeSceneName(), "S");

  // The inactive node's behaviour awakes once the node first becomes active.
  j.clear();
  h.engine().Find("hidden", false)->SetActive(true);
  EXPECT_THAT(j, ElementsAre("hidden.Awake", "hidden.OnEnable"));
  h.Step();
  EXPECT_THAT(j, ElementsAre("hidden.Awake", "hidden.OnEnable", "hidden.Start", "hidden.Update"));
}

TEST_F(LifeCycle, AddComponentOnLiveNodeAwakesAtOnceAndStartsNextFrame) {
  Node* n = MakeNode("n");
  auto* r = n->AddComponent<Recorder>(&j, "r");
  EXPECT_THAT(j, ElementsAre("r.Awake", "r.OnEnable"));
  EXPECT_FALSE(r->hasStarted());
  h.Step();
  h.Step();
  EXPECT_THAT(j, ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"));
}

TEST_F(LifeCycle, DetachedNodeAwakesWhenAttachedToTheScene) {
  auto detached = Node::Create("d");
  detached->AddComponent<Recorder>(&j, "d");
  EXPECT_TRUE(j.empty());
  h.engine().sceneRoot()->AddChild(detached);
  EXPECT_THAT(j, ElementsAre("d.Awake", "d.OnEnable"));
}

TEST_F(LifeCycle, InstantiatePlacesTheSubtreeBeforeItsAwake) {
  Node* parent = MakeNode("parent");
  parent->SetLocalPosition({100, 0, 0});
  struct Probe : host::Behaviour {
    Journal* journal = nullptr;
    void Awake() override {
      journal->push_back("awake at x=" + std::to_string(static_cast<int>(node()->position().x)) +
                         " in scene " + (node()->inScene() ? "yes" : "no"));
    }
  };
  host::Template t = [&] {
    auto n = Node::Create("made");
    n->AddComponent<Probe>()->journal = &j;
    return n;
  };
  Node* made = host::Instantiate(t, {300, 50, 0}, parent);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->parent(), parent);
  EXPECT_THAT(j, ElementsAre("awake at x=300 in scene yes"));
  EXPECT_FLOAT_EQ(made->localPosition().x, 200);
}

TEST_F(LifeCycle, StartWaitsForTheBehaviourToBeEnabled) {
  Node* n = MakeNode("n");
  auto* r = n->AddComponent<Recorder>(&j, "r");
  r->SetEnabled(false);
  h.Step();
  EXPECT_THAT(j, ElementsAre("r.Awake", "r.OnEnable", "r.OnDisable"));
  r->SetEnabled(true);
  h.Step();
  EXPECT_THAT(
      j, ElementsAre("r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable", "r.Start", "r.Update"));
}

TEST_F(LifeCycle, DeactivatingAParentDisablesTheSubtreeAndStopsUpdates) {
  Node* p = MakeNode("p");
  Node* c = MakeNode("c", p);
  c->AddComponent<Recorder>(&j, "c");
  h.Step();
  j.clear();
  p->SetActive(false);
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_TRUE(c->activeSelf());
  h.Step();
  p->SetActive(true);
  EXPECT_THAT(j, ElementsAre("c.OnDisable", "c.OnEnable"));
}

TEST_F(LifeCycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  Node* n = MakeNode("n");
  Node* child = MakeNode("child", n);
  child->AddComponent<Recorder>(&j, "child")->recordUpdates = false;
  host::NodeRef ref(n), childRef(child);
  host::BehaviourRef<Recorder> rec(child->GetComponent<Recorder>());
  h.Step();
  j.clear();

  struct Killer : host::Behaviour {
    Node* victim = nullptr;
    Journal* journal = nullptr;
    void Update() override {
      if (!victim) return;
      Node::Destroy(victim);
      journal->push_back(std::string("after destroy, in tree: ") +
                         (victim->inScene() ? "yes" : "no"));
      victim = nullptr;
    }
  };
  auto* killer = MakeNode("killer")->AddComponent<Killer>();
  killer->victim = n;
  killer->journal = &j;
  h.Step();  // the killer's Start runs, then its Update destroys
  EXPECT_THAT(j, ElementsAre("after destroy, in tree: yes", "child.OnDisable", "child.OnDestroy"));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(rec);
  EXPECT_EQ(h.engine().Find("n"), nullptr);
}

TEST_F(LifeCycle, LoadingASceneReplacesItButKeepsSurvivors) {
  host::SceneManager::RegisterScene("One", [&] {
    MakeNode("one")->AddComponent<Recorder>(&j, "one")->recordUpdates = false;
    Node* keep = MakeNode("keeper");
    keep->AddComponent<Recorder>(&j, "keeper")->recordUpdates = false;
    host::SceneManager::DontDestroyOnLoad(keep);
  });
  host::SceneManager::RegisterScene(
      "Two", [&] { MakeNode("two")->AddComponent<Recorder>(&j, "two")->recordUpdates = false; });
  host::SceneManager::LoadSceneNow("One");
  j.clear();
  host::SceneManager::LoadScene("Two");
  EXPECT_NE(h.engine().Find("one"), nullptr);  // not before the end of the frame
  h.Step();
  EXPECT_THAT(
      j, ElementsAre("one.OnDisable", "one.OnDestroy", "two.Awake", "two.OnEnable", "two.Start"));
  EXPECT_EQ(h.engine().Find("one"), nullptr);
  EXPECT_NE(h.engine().Find("keeper"), nullptr);
  EXPECT_EQ(host::SceneManager::activeSceneName(), "Two");

  host::SceneManager::LoadSceneNow("Nowhere");
  EXPECT_EQ(host::SceneManager::activeSceneName(), "Two");
  EXPECT_FALSE(logs.empty());
}

TEST_F(LifeCycle, PauseAndResumeReachEveryLiveBehaviour) {
  MakeNode("a")->AddComponent<Recorder>(&j, "a")->recordUpdates = false;
  auto* b = MakeNode("b")->AddComponent<Recorder>(&j, "b");
  b->recordUpdates = false;
  b->SetEnabled(false);
  Node* off = MakeNode("off");
  off->AddComponent<Recorder>(&j, "off");
  off->SetActive(false);
  h.Step();
  j.clear();
  h.Pause();
  h.Resume();
  h.Step();
  EXPECT_THAT(j, ElementsAre("a.Pause", "b.Pause", "a.Resume", "b.Resume"));
}

TEST_F(LifeCycle, AFailingBehaviourIsLoggedAndTheFrameGoesOn) {
  struct Throws : host::Behaviour {
    void Update() override { throw std::runtime_error("broken"); }
  };
  MakeNode("bad")->AddComponent<Throws>();
  MakeNode("good")->AddComponent<Recorder>(&j, "good");
  h.Step(2);
  EXPECT_THAT(
      j, ElementsAre("good.Awake", "good.OnEnable", "good.Start", "good.Update", "good.Update"));
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_THAT(logs[0], ::testing::HasSubstr("Update of bad"));
  EXPECT_THAT(logs[0], ::testing::HasSubstr("broken"));
}

TEST_F(LifeCycle, LoadSceneNowDuringAFrameWaitsForTheFramesEnd) {
  host::SceneManager::RegisterScene("A", [&] { MakeNode("a"); });
  host::SceneManager::RegisterScene("B", [&] { MakeNode("b"); });
  host::SceneManager::LoadSceneNow("A");
  struct Switcher : host::Behaviour {
    Journal* journal = nullptr;
    void Update() override {
      host::SceneManager::LoadSceneNow("B");
      journal->push_back(std::string("a still there: ") + (Engine().Find("a") ? "yes" : "no"));
    }
    static host::Engine& Engine() { return host::Engine::Current(); }
  };
  auto* s = h.engine().Find("a")->AddComponent<Switcher>();
  s->journal = &j;
  h.Step();
  EXPECT_THAT(j, ElementsAre("a still there: yes"));
  EXPECT_EQ(h.engine().Find("a"), nullptr);
  EXPECT_NE(h.engine().Find("b"), nullptr);
}

TEST_F(LifeCycle, FindLooksUpBehavioursNodesAndTags) {
  struct Marker : host::Behaviour {};
  Node* a = MakeNode("a");
  Node* hidden = MakeNode("hidden", a);
  hidden->AddComponent<Marker>();
  hidden->SetTag("T");
  hidden->SetActive(false);
  EXPECT_EQ(host::FindObjectOfType<Marker>(), nullptr);
  EXPECT_NE(host::FindObjectOfType<Marker>(true), nullptr);
  EXPECT_EQ(h.engine().FindWithTag("T"), nullptr);
  hidden->SetActive(true);
  EXPECT_EQ(h.engine().FindWithTag("T"), hidden);
  EXPECT_EQ(host::FindObjectOfType<Marker>()->node(), hidden);
  EXPECT_EQ(h.engine().Find("hidden"), hidden);
}

}  // namespace
}  // namespace host_test

namespace host_test {
namespace {

// Callbacks that change the tree while it is walked.
using TreeChanges = EngineTest;

TEST_F(TreeChanges, ANodeTakenOutOfTheTreeDuringUpdateIsNotUpdated) {
  struct Remover : host::Behaviour {
    Node* victim = nullptr;
    void Update() override {
      if (victim) victim->DetachFromParent();  // dropped at once: nobody else holds it
      victim = nullptr;
    }
  };
  auto* remover = MakeNode("a")->AddComponent<Remover>();
  Node* b = MakeNode("b");
  b->AddComponent<Recorder>(&j, "b");
  h.Step();
  j.clear();
  remover->victim = b;
  h.Step();
  EXPECT_TRUE(j.empty());
}

TEST_F(TreeChanges, AChildHeldPastItsParentsEndHasNoParent) {
  Node* p = MakeNode("p");
  p->SetActive(false);
  std::shared_ptr<Node> child = MakeNode("child", p)->shared_from_this();
  p->DetachFromParent();  // the last owner of p lets go
  EXPECT_EQ(child->rawParent(), nullptr);
  EXPECT_FALSE(child->inScene());
  EXPECT_TRUE(child->activeInHierarchy());  // no longer under the inactive parent
  child->SetParent(nullptr);
  EXPECT_TRUE(child->isLive());
}

TEST_F(TreeChanges, ActiveInHierarchyFollowsFlagsAndMovesAlongTheAncestors) {
  Node* on = MakeNode("on");
  Node* off = MakeNode("off");
  off->SetActive(false);
  Node* mid = MakeNode("mid", on);
  Node* leaf = MakeNode("leaf", mid);
  auto state = [&] { return std::pair(mid->activeInHierarchy(), leaf->activeInHierarchy()); };
  EXPECT_EQ(state(), std::pair(true, true));
  mid->SetParent(off);
  EXPECT_EQ(state(), std::pair(false, false));
  leaf->SetActive(false);
  off->SetActive(true);
  EXPECT_EQ(state(), std::pair(true, false));  // the leaf's own flag still holds it back
  leaf->SetActive(true);
  off->SetActive(false);
  mid->SetParent(on);
  EXPECT_EQ(state(), std::pair(true, true));
  std::shared_ptr<Node> held = mid->shared_from_this();
  on->SetActive(false);
  EXPECT_EQ(state(), std::pair(false, false));
  held->DetachFromParent();
  EXPECT_EQ(state(), std::pair(true, true));  // a detached node answers for itself
}

TEST_F(TreeChanges, ANodeAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
  struct Spawner : host::Behaviour {
    Journal* journal = nullptr;
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      auto n = Node::Create("spawned");
      n->AddComponent<Recorder>(journal, "spawned");
      host::Engine::Current().sceneRoot()->AddChild(std::move(n));
    }
  };
  MakeNode("spawner")->AddComponent<Spawner>()->journal = &j;
  h.Step();
  EXPECT_THAT(j, ElementsAre("spawned.Awake", "spawned.OnEnable"));
  h.Step();
  EXPECT_THAT(j,
              ElementsAre("spawned.Awake", "spawned.OnEnable", "spawned.Start", "spawned.Update"));
}

TEST_F(TreeChanges, ARoutineThatDeactivatesItsOwnNodeTakesNoFurtherStep) {
  struct SelfStopper : host::Behaviour {
    int steps = 0;
    host::Routine Go() {
      ++steps;
      node()->SetActive(false);
      co_await host::NextFrame{};
      ++steps;
    }
  };
  auto* s = MakeNode("s")->AddComponent<SelfStopper>();
  host::RoutineHandle r = s->StartCoroutine(s->Go());
  EXPECT_FALSE(r.IsRunning());
  s->node()->SetActive(true);
  h.Step(3);
  EXPECT_EQ(s->steps, 1);
}

TEST_F(TreeChanges, ATweenCompletionThatDestroysItsNodeIsSafe) {
  Node* n = MakeNode("n");
  host::Tweens::MoveWorld(n, {10, 0, 0}, 0).OnComplete([n] {
    host::Tweens::KillTweensOf(n);
    Node::Destroy(n);
  });
  host::Tweens::ScaleTo(n, {2, 2, 2}, 1);
  h.Step(3);
  EXPECT_EQ(h.engine().Find("n"), nullptr);
  EXPECT_EQ(host::Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace host_test
