// The driver's commands against a small scene in this process: where taps and drags land,
// and that key, pause, log and sound reach the state line through the engine's paths.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/command_interpreter.h"
#include "app/driver_hooks.h"
#include "app/headless_frame_runner.h"
#include "app/state_report.h"
#include "app/state_sections.h"
#include "app/visible_point.h"
#include "host/audio_source.h"
#include "host/button.h"
#include "host/device.h"
#include "host/engine.h"
#include "host/headless/headless_backend.h"
#include "host/image.h"
#include "host/log.h"
#include "host/scene_manager.h"
#include "host/time.h"
#include "upturn_process.h"

namespace driver_test {
namespace {

struct Counter : host::Behaviour {
  int clicks = 0;
};

// Records a whole gesture, and the drop position on a zone.
struct Gesture : host::Behaviour,
                 host::IBeginDragHandler,
                 host::IDragHandler,
                 host::IEndDragHandler,
                 host::IDropHandler {
  std::vector<std::string> events;
  host::Vec2 dropAt{};
  void OnBeginDrag(host::PointerEventData&) override { events.push_back("begin"); }
  void OnDrag(host::PointerEventData&) override { events.push_back("drag"); }
  void OnEndDrag(host::PointerEventData&) override { events.push_back("end"); }
  void OnDrop(host::PointerEventData& e) override {
    events.push_back("drop");
    dropAt = e.position;
  }
};

struct Listener : host::Behaviour {
  std::vector<bool> pauses;
  int backKeys = 0;
  void Update() override { backKeys += host::Input::GetKeyDown(host::Key::Back) ? 1 : 0; }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class Interpreter : public testing::Test {
 protected:
  void SetUp() override {
    host::EngineConfig config;
    config.prefsFolder = prefs_.path();
    backend_ = std::make_unique<host::HeadlessBackend>(host::HeadlessOptions{.config = config});
    engine_ = &backend_->engine();
    report_.SetSoundFeed([this] { return backend_->TakePlayedClips(); });
    runner_ = std::make_unique<app::HeadlessFrameRunner>(*backend_);
    interpreter_ = std::make_unique<app::CommandInterpreter>(*runner_, report_, out_);
  }

  void Load(std::function<void()> build) {
    host::SceneManager::RegisterScene("DriverTest", std::move(build));
    host::SceneManager::LoadSceneNow("DriverTest");
  }

  // The lines printed by the script.
  std::vector<nlohmann::ordered_json> Run(const std::string& script) {
    std::istringstream in(script);
    status_ = interpreter_->RunAll(in);
    std::vector<nlohmann::ordered_json> lines;
    std::string all = out_.str();
    std::istringstream printed(all.substr(printedSoFar_));
    printedSoFar_ = all.size();
    for (std::string line; std::getline(printed, line);)
      lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
  }

  TempFolder prefs_;
  app::StateReport report_;  // before the engine, as in the driver
  std::unique_ptr<host::HeadlessBackend> backend_;
  host::Engine* engine_ = nullptr;
  std::unique_ptr<app::HeadlessFrameRunner> runner_;
  std::ostringstream out_;
  size_t printedSoFar_ = 0;
  std::unique_ptr<app::CommandInterpreter> interpreter_;
  int status_ = -1;
};

// A node with a plain image that takes the pointer, centred at a world point.
host::Node* Box(host::Node* parent, const std::string& name, host::Vec2 center, host::Vec2 size) {
  if (!parent) parent = host::Engine::Current().sceneRoot();
  host::Node* n = parent->AddChild(host::Node::Create(name));
  n->SetSizeDelta(size);
  n->SetPosition({center.x, center.y, 0});
  n->AddComponent<host::Image>();
  return n;
}

Counter* Clickable(host::Node* n) {
  auto* counter = n->AddComponent<Counter>();
  n->AddComponent<host::Button>()->AddListener([counter] { ++counter->clicks; });
  return counter;
}

// Far out on the real clock a frame time can fall below its last place: the clock stops, and
// only the frame bound ends the wait.
TEST_F(Interpreter, AWaitOnAClockThatNoLongerAdvancesStopsAtTheFrameBound) {
  backend_->StepBy(1e7);
  runner_->SetFrameTime(9e-10);
  const auto before = host::Time::frameCount();
  EXPECT_FALSE(runner_->RunFor(5e-7, 1000));  // 556 frames by the count
  EXPECT_EQ(host::Time::frameCount() - before, 1000u);
  EXPECT_EQ(host::Time::realtimeSinceStartup(), 1e7);
  runner_->SetFrameTime(0.25);
  EXPECT_TRUE(runner_->RunFor(1, 1000));
  EXPECT_EQ(host::Time::frameCount() - before, 1004u);
}

TEST_F(Interpreter, TapAimsAtTheUncoveredPartOfANode) {
  Counter *target = nullptr, *cover = nullptr;
  Load([&] {
    target = Clickable(Box(nullptr, "Target", {300, 300}, {200, 200}));
    // Later siblings lie on top: the cover leaves only the bottom quarter of the target.
    cover = Clickable(Box(nullptr, "Cover", {300, 325}, {200, 150}));
  });
  auto lines = Run("tap Target\n");
  EXPECT_EQ(status_, 0) << out_.str();
  EXPECT_EQ(target->clicks, 1);
  EXPECT_EQ(cover->clicks, 0);
  host::Vec2 p = app::VisiblePoint(*engine_->Find("Target"));
  EXPECT_EQ(host::EventSystem::RaycastTop(p), engine_->Find("Target"));
}

TEST_F(Interpreter, TapOnAHiddenNodeGoesToWhatCoversIt) {
  Counter *target = nullptr, *cover = nullptr;
  Load([&] {
    target = Clickable(Box(nullptr, "Target", {300, 300}, {100, 100}));
    cover = Clickable(Box(nullptr, "Cover", {300, 300}, {300, 300}));
  });
  Run("tap Target\n");
  EXPECT_EQ(status_, 0) << out_.str();
  EXPECT_EQ(target->clicks, 0);
  EXPECT_EQ(cover->clicks, 1);
}

TEST_F(Interpreter, TapOnANodeWithoutGraphicReachesItsChild) {
  Counter* child = nullptr;
  Load([&] {
    host::Node* panel = host::Engine::Current().sceneRoot()->AddChild(host::Node::Create("Panel"));
    panel->SetSizeDelta({400, 400});
    panel->SetPosition({500, 500, 0});
    child = Clickable(Box(panel, "Inner", {600, 600}, {100, 100}));
  });
  Run("tap Panel\n");
  EXPECT_EQ(child->clicks, 1);
}

TEST_F(Interpreter, TapOnAnInactiveNodeIsAnError) {
  Counter* target = nullptr;
  Load([&] {
    host::Node* n = Box(nullptr, "Target", {300, 300}, {100, 100});
    target = Clickable(n);
    n->SetActive(false);
  });
  auto lines = Run("frames 1\ntap Target\n");
  EXPECT_EQ(status_, 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["error"], "line 2: no active node named 'Target'");
  EXPECT_EQ(target->clicks, 0);
}

TEST_F(Interpreter, DragDropsOnTheTargetsVisibleCentre) {
  Gesture *card = nullptr, *zone = nullptr;
  Load([&] {
    zone = Box(nullptr, "Zone", {700, 400}, {200, 200})->AddComponent<Gesture>();
    card = Box(nullptr, "Card", {200, 400}, {100, 100})->AddComponent<Gesture>();
  });
  Run("drag Card Zone\n");
  EXPECT_EQ(status_, 0) << out_.str();
  ASSERT_FALSE(card->events.empty());
  EXPECT_EQ(card->events.front(), "begin");
  EXPECT_EQ(card->events.back(), "end");
  EXPECT_EQ(zone->events, std::vector<std::string>{"drop"});
  host::Vec2 expected = app::ScreenPointOf({700, 400, 0});
  EXPECT_NEAR(zone->dropAt.x, expected.x, 5);
  EXPECT_NEAR(zone->dropAt.y, expected.y, 5);
  EXPECT_EQ(host::Time::frameCount(), 10u) << "press, eight moves, release";
}

TEST_F(Interpreter, DragLandsWhereTheGameSaysItsTargetTakesCards) {
  static const bool registered =
      app::RegisterLandingPointHook([](const host::Node& target) -> std::optional<host::Vec3> {
        if (target.name() != "HookedZone") return std::nullopt;
        return host::Vec3{650, 300, 0};  // the lower left of the zone, not its centre
      });
  ASSERT_TRUE(registered);
  Gesture* zone = nullptr;
  Load([&] {
    zone = Box(nullptr, "HookedZone", {700, 400}, {200, 300})->AddComponent<Gesture>();
    Box(nullptr, "Card", {200, 400}, {100, 100})->AddComponent<Gesture>();
  });
  Run("drag Card HookedZone\n");
  host::Vec2 expected = app::ScreenPointOf({650, 300, 0});
  EXPECT_NEAR(zone->dropAt.x, expected.x, 0.01);
  EXPECT_NEAR(zone->dropAt.y, expected.y, 0.01);
}

TEST_F(Interpreter, BackKeyAndPauseReachBehaviours) {
  Listener* listener = nullptr;
  Load([&] { listener = Box(nullptr, "Listener", {10, 10}, {1, 1})->AddComponent<Listener>(); });
  Run("frames 1\nkey back\nframes 2\npause\nresume\n");
  EXPECT_EQ(status_, 0) << out_.str();
  EXPECT_EQ(listener->backKeys, 1);
  EXPECT_EQ(listener->pauses, (std::vector<bool>{true, false}));
}

TEST_F(Interpreter, AGameThatQuitsEndsTheRun) {
  Load([&] {
    Box(nullptr, "QuitOkButton", {300, 300}, {100, 100})
        ->AddComponent<host::Button>()
        ->AddListener([] { host::Device::Quit(); });
  });
  auto lines = Run("tap QuitOkButton\nstate\nbogus\n");
  EXPECT_EQ(status_, 0);
  EXPECT_TRUE(lines.empty()) << "nothing runs after the game has quit";
}

TEST_F(Interpreter, StateReportsLogAndSoundsOnce) {
  Load([&] {
    host::Node* n = Box(nullptr, "Speaker", {300, 300}, {100, 100});
    auto* source = n->AddComponent<host::AudioSource>();
    n->AddComponent<host::Button>()->AddListener([source] {
      host::Log::Info("clicked");
      source->PlayOneShot({"clickSound"});
    });
  });
  auto lines = Run("state\ntap Speaker\nstate\nstate\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1]["log"], (nlohmann::ordered_json{"clicked"}));
  EXPECT_EQ(lines[1]["sounds"], (nlohmann::ordered_json{"clickSound"}));
  EXPECT_TRUE(lines[2]["log"].empty());
  EXPECT_TRUE(lines[2]["sounds"].empty());
}

TEST_F(Interpreter, GameSectionsSitBetweenTheEngineKeysInRankOrder) {
  static bool enabled = false;  // sections stay registered for the rest of the process
  static const bool registered =
      app::RegisterStateSection(app::StateRank::kScore,
                                [](app::StateJson& s) {
                                  if (enabled) s["score"] = 7;
                                }) &&
      app::RegisterStateSection(app::StateRank::kPiles, [](app::StateJson& s) {
        if (enabled) s["piles"] = app::StateJson::object();
      });
  ASSERT_TRUE(registered);
  enabled = true;
  Load([] {});
  auto lines = Run("state\n");
  enabled = false;
  ASSERT_EQ(lines.size(), 1u);
  std::vector<std::string> keys;
  for (auto& [key, value] : lines[0].items()) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"frame", "realTime", "timeScale", "scene", "piles", "score",
                                      "labels", "prefs", "log", "sounds", "events"}));
}

}  // namespace
}  // namespace driver_test
