// The screen flow around the board: back key, the start panel's switched-off controls, the
// tutorial check, the result panel's way back to the start screen, the click sound, and the
// small behaviours every screen uses.

#include <string>
#include <vector>

#include "assist/dim_screen.h"
#include "board/board_manager.h"
#include "game_fixture.h"
#include "host/backend.h"
#include "host/button.h"
#include "host/fade_group.h"
#include "host/input.h"
#include "host/particle_system.h"
#include "host/time.h"
#include "scoring/match_statistics.h"
#include "settings/data_manager.h"
#include "ui/base_panel.h"
#include "ui/i_hud.h"
#include "ui/particle_time_unscale.h"
#include "ui/tuto_panel.h"
#include "ui/ui_manager.h"

namespace {

class Recorder : public host::AudioSink {
 public:
  void Play(const host::AudioClip& clip, float) override { played.push_back(clip.name); }
  std::vector<std::string> played;
};

// A result panel as the screen flow drives it: it pushes itself and hears its two messages.
class FakeResultPanel : public BasePanel {
 public:
  FakeResultPanel() {
    Expose("UpdateScores", [this] { heard.push_back("UpdateScores"); });
    Expose("Win", [this] { heard.push_back("Win"); });
  }
  std::vector<std::string> heard;

 protected:
  void OnEnable() override {
    BasePanel::OnEnable();
    heard.push_back("shown");
    UIManager::instance->AddPopup(this);
  }
};

class ScreenFlowMoreTest : public GameTest {
 public:
  UIManager& ui() { return *UIManager::instance; }
  std::vector<std::string> Stack() {
    std::vector<std::string> names;
    for (BasePanel* p : ui().listPanel) names.push_back(p->node()->name());
    return names;
  }
  float Alpha(const std::string& panel) {
    return Node(panel)->GetComponent<host::FadeGroup>()->alpha;
  }
};

// As its close button does: the panel below fades back in and the board stays paused under
// it. A panel left faded out would stay on the stack unseen, with the board running behind it.
TEST_F(ScreenFlowMoreTest, TheBackKeyClosesTheFrontPanelAndShowsTheOneBelow) {
  StartGame();
  Tap("StatsButton");
  Wait(0.4);
  Tap("ResetStatsButton");
  Wait(0.4);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"StatPanel", "ResetStatistics"}));
  EXPECT_FLOAT_EQ(Alpha("StatPanel"), 0);
  Back();
  EXPECT_EQ(host::Time::timeScale(), 0);
  Wait(0.4);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"StatPanel"}));
  EXPECT_FALSE(Node("ResetStatistics")->activeSelf());
  EXPECT_TRUE(Node("StatPanel")->activeSelf());
  EXPECT_FLOAT_EQ(Alpha("StatPanel"), 1);
  Back();
  EXPECT_EQ(host::Time::timeScale(), 1);
  Wait(0.4);
  EXPECT_TRUE(Stack().empty());
  EXPECT_FALSE(Node("StatPanel")->activeSelf());
  // With nothing open the key asks whether to quit.
  Back();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"QuitPanel"}));
  EXPECT_EQ(host::Time::timeScale(), 0);
}

TEST_F(ScreenFlowMoreTest, ThePanelsCloseWithTheirCloseButton) {
  for (const char* opener : {"SettingsButton", "StatsButton"}) {
    Tap(opener);
    Wait(0.4);
    ASSERT_EQ(Stack().size(), 1u) << opener;
    Tap("CloseButton");
    Wait(0.4);
    EXPECT_TRUE(Stack().empty()) << opener;
    EXPECT_EQ(host::Time::timeScale(), 1);
  }
}

TEST_F(ScreenFlowMoreTest, ThePlayersControlsAreOffOnTheStartScreenAndSilent) {
  Recorder recorder;
  engine_->SetAudioSink(&recorder);
  Wait(0.1);
  for (const char* name : {"NewGameButton", "HintButton", "UndoButton"})
    EXPECT_FALSE(Node(name)->GetComponent<host::Button>()->IsInteractable()) << name;
  Tap("NewGameButton");
  Wait(0.6);
  EXPECT_TRUE(recorder.played.empty()) << "a tap on a disabled control is silent";
  EXPECT_TRUE(Node("StartPanel")->activeSelf());
  EXPECT_EQ(Ids("Stock").size(), 52u);
  Tap("PlayButton");
  EXPECT_EQ(recorder.played, (std::vector<std::string>{"btnClickSound"}));
  for (const char* name : {"NewGameButton", "HintButton", "UndoButton"})
    EXPECT_TRUE(Node(name)->GetComponent<host::Button>()->IsInteractable()) << name;
  engine_->SetAudioSink(nullptr);
}

TEST_F(ScreenFlowMoreTest, AWinReturnsToTheStartScreenThroughTheBackKey) {
  StartGame();
  host::Node* panel = Node("UIManager")->AddChild(host::Node::Create("ResultPanel"));
  panel->SetActive(false);
  panel->AddComponent<host::FadeGroup>();
  auto* result = panel->AddComponent<FakeResultPanel>();
  ui().resultPanel = result;
  Tap("Stock");
  Wait(0.5);
  const int counted = ui().playCount;
  ui().ShowResult();
  EXPECT_EQ(result->heard, (std::vector<std::string>{"UpdateScores", "shown", "Win"}));
  EXPECT_EQ(host::Time::timeScale(), 0);
  Wait(1.2);
  EXPECT_FLOAT_EQ(Node("rectBottomMenu")->anchoredPosition().y, UIManager::kBottomMenuHiddenY)
      << "the slide runs on real time, under the paused board";
  Back();
  Wait(0.4);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(ui().playCount, counted + 1);
  EXPECT_TRUE(Node("StartPanel")->activeSelf());
  EXPECT_FALSE(stats().GameStart);
  EXPECT_EQ(stats().timeText->text, "00:00");
  for (host::Node* card : board().cardsPool) EXPECT_FALSE(card->activeSelf());
}

TEST_F(ScreenFlowMoreTest, TwoResetsInQuickSuccessionDealOnce) {
  Tap("PlayButton");
  Wait(0.3);
  ui().ResetGameState();
  Wait(0.45);
  EXPECT_EQ(Ids("Stock").size(), 52u) << "the second call restarted the wait";
  Wait(kDealTime);
  EXPECT_EQ(Ids("Stock").size(), 24u);
}

// The scene has no general dim layer (the hint has its own), so the switch goes without it.
TEST_F(ScreenFlowMoreTest, ScreensSwitchOnAndOff) {
  host::Node* n = Node("UIManager")->AddChild(host::Node::Create("Screen"));
  auto* hud = n->AddComponent<IHUD>();
  Frames(1);
  hud->OnBack();
  EXPECT_FALSE(n->activeSelf());
  hud->OnShow();
  EXPECT_TRUE(n->activeSelf());
  EXPECT_EQ(ui().UIScreens.size(), 0u) << "collected when the manager woke, before this one";
}

TEST_F(ScreenFlowMoreTest, ParticlesMoveOnRealTimeWhileTheBoardIsPaused) {
  host::Node* n = Node("UIManager")->AddChild(host::Node::Create("Confetti"));
  auto* particles = n->AddComponent<host::ParticleSystem>();
  n->AddComponent<ParticleTimeUnscale>();
  Frames(1);
  particles->Play();
  const float before = particles->particles.front().age;
  host::Time::SetTimeScale(0);
  Wait(0.5);
  EXPECT_NEAR(particles->particles.front().age - before, 0.5f, 0.05f);
}

class HowtoTest : public ScreenFlowMoreTest {
 public:
  void SetUp() override { keepHowtoCheck_ = true; }
};

TEST_F(HowtoTest, ANewPlayerSeesTheTutorialOneSecondAfterStartUp) {
  StartEngine(1);
  Wait(0.9);
  EXPECT_FALSE(Node("TutoPanel")->activeSelf());
  Wait(0.2);
  EXPECT_TRUE(Node("TutoPanel")->activeSelf());
  EXPECT_EQ(Stack(), (std::vector<std::string>{"TutoPanel"}));
  auto* tuto = Node("TutoPanel")->GetComponent<TutoPanel>();
  EXPECT_EQ(tuto->txtPage->text, "1/5");
  EXPECT_FALSE(Node("PrevPageButton")->activeSelf());
  Wait(0.4);
  Tap("CloseButton");
  Wait(0.4);
  EXPECT_FALSE(Node("TutoPanel")->activeSelf());
  EXPECT_EQ(host::Time::timeScale(), 1);
}

TEST_F(HowtoTest, APlayerWithAFinishedGameDoesNotAndAStartedDealIsNotStopped) {
  seedPrefs_ = R"({"Stat3card": "{\"loseCount\": 1}"})";
  StartEngine(1);
  Wait(1.5);
  EXPECT_FALSE(Node("TutoPanel")->activeSelf());

  seedPrefs_.clear();
  StartEngine(1);
  Tap("PlayButton");
  Wait(1.5);
  EXPECT_FALSE(Node("TutoPanel")->activeSelf()) << "the deal the player asked for goes on";
}

TEST_F(HowtoTest, TheStartScreenOpensTheTutorialAtAnyTime) {
  seedPrefs_ = R"({"Stat1card": "{\"winCount\": 3}"})";
  StartEngine(1);
  Tap("HowToPlayButton");
  Wait(0.4);
  EXPECT_TRUE(Node("TutoPanel")->activeSelf());
}

}  // namespace
