// The order of one frame, and the pacing hints the windowed loop sleeps by.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "host/image.h"
#include "host/layout_group.h"
#include "host/pointer_events.h"
#include "host/time.h"
#include "host/tween.h"
#include "host_test_support.h"

namespace host_test {
namespace {

using host::Node;
using ::testing::ElementsAre;

// Takes part in every phase of the frame and notes when.
class Everywhere : public host::Behaviour, public host::IPointerDownHandler {
 public:
  Journal* journal = nullptr;
  bool armed = false;
  void OnPointerDown(host::PointerEventData&) override { journal->push_back("input"); }
  void Awake() override {
    Expose("Call", [this] { journal->push_back("delayed call"); });
  }
  void Start() override { journal->push_back("start"); }
  void Update() override {
    if (!armed) return;
    armed = false;
    journal->push_back("update");
    Invoke("Call", 0);
    host::Tweens::MoveWorld(node(), {1, 1, 0}, 0).OnComplete([this] {
      journal->push_back("tween");
    });
    Node::Destroy(node()->GetChild(0));
  }
  host::Routine Waiting() {
    co_await host::NextFrame{};
    journal->push_back("routine");
  }
};

class Arranger : public host::LayoutGroup {
 public:
  Journal* journal = nullptr;
  void Arrange() override { journal->push_back("layout"); }
};

class Doomed : public host::Behaviour {
 public:
  Journal* journal = nullptr;
  void OnDestroy() override { journal->push_back("destroy"); }
};

class Capture : public host::Renderer {
 public:
  Journal* journal = nullptr;
  void Draw(const std::vector<host::DrawItem>&, host::Vec2) override { journal->push_back("draw"); }
};

using FrameOrder = EngineTest;

TEST_F(FrameOrder, OneFrameRunsItsPhasesInTheWrittenOrder) {
  Node* n = MakeNode("n");
  n->SetSizeDelta({100, 100});
  n->SetPosition({50, 50, 0});
  n->AddComponent<host::Image>();
  Node* child = MakeNode("child", n);
  child->AddComponent<Doomed>()->journal = &j;
  auto* e = n->AddComponent<Everywhere>();
  e->journal = &j;
  auto* layout = n->AddComponent<Arranger>();
  layout->journal = &j;
  h.Step();
  Capture renderer;
  renderer.journal = &j;
  h.engine().SetRenderer(&renderer);
  e->StartCoroutine(e->Waiting());
  e->armed = true;
  j.clear();
  h.Press({50, 1870});
  MakeNode("late")->AddComponent<Everywhere>()->journal = &j;
  h.Step();
  h.engine().SetRenderer(nullptr);
  EXPECT_THAT(j, ElementsAre("input", "start", "update", "routine", "delayed call", "tween",
                             "layout", "destroy", "draw"));
}

TEST_F(FrameOrder, PacingSaysWhenTheNextFrameIsNeeded) {
  h.Step();
  EXPECT_FALSE(h.engine().NeedsNextFrame());
  EXPECT_TRUE(std::isinf(h.engine().SecondsUntilDue()));

  struct Waiter : host::Behaviour {
    void Awake() override {
      Expose("Later", [] {});
    }
    host::Routine Wait(float s) { co_await host::WaitForSeconds{s}; }
    host::Routine Frame() { co_await host::NextFrame{}; }
  };
  auto* w = MakeNode("w")->AddComponent<Waiter>();
  h.Step();
  w->Invoke("Later", 2);
  w->StartCoroutine(w->Wait(0.5f));
  EXPECT_FALSE(h.engine().NeedsNextFrame());
  EXPECT_NEAR(h.engine().SecondsUntilDue(), 0.5, 1e-6);
  host::Time::SetTimeScale(2);
  EXPECT_NEAR(h.engine().SecondsUntilDue(), 0.25, 1e-6);
  host::Time::SetTimeScale(0);
  EXPECT_TRUE(std::isinf(h.engine().SecondsUntilDue()));
  host::Time::SetTimeScale(1);

  w->StartCoroutine(w->Frame());
  EXPECT_TRUE(h.engine().NeedsNextFrame());
  h.Step(2);
  EXPECT_FALSE(h.engine().NeedsNextFrame());

  host::Tweens::MoveWorld(w->node(), {5, 5, 0}, 1);
  EXPECT_TRUE(h.engine().NeedsNextFrame());
  host::Time::SetTimeScale(0);
  EXPECT_FALSE(h.engine().NeedsNextFrame());  // a scaled tween stands still
  host::Time::SetTimeScale(1);
  h.Press({1, 1});
  EXPECT_TRUE(h.engine().NeedsNextFrame());
}

TEST_F(FrameOrder, ClocksKeepScaledAndRealTimeApart) {
  h.Step(3);
  host::Time::SetTimeScale(0.5f);
  h.Step(2);
  EXPECT_EQ(host::Time::frameCount(), 5u);
  EXPECT_NEAR(host::Time::time(), 4.0 / 60, 1e-9);
  EXPECT_NEAR(host::Time::unscaledTime(), 5.0 / 60, 1e-9);
  EXPECT_NEAR(host::Time::realtimeSinceStartup(), 5.0 / 60, 1e-9);
  EXPECT_FLOAT_EQ(host::Time::deltaTime(), 0.5f / 60);
  EXPECT_FLOAT_EQ(host::Time::unscaledDeltaTime(), 1.f / 60);
  host::Time::SetTimeScale(-1);
  EXPECT_EQ(host::Time::timeScale(), 0);
  host::Time::SetTargetFrameRate(60);
  EXPECT_EQ(host::Time::targetFrameRate(), 60);
  EXPECT_FLOAT_EQ(host::Time::fixedDeltaTime(), 0.02f);
}

}  // namespace
}  // namespace host_test
