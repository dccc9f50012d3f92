// The popup panels: the start screen's tune, switched-off controls and rate-me prompt, the
// tutorial's pages, the quit question, the pause, and panels opened again while they fade.

#include <string>
#include <vector>

#include "board/board_manager.h"
#include "game_fixture.h"
#include "host/backend.h"
#include "host/button.h"
#include "host/device.h"
#include "host/fade_group.h"
#include "host/input.h"
#include "host/time.h"
#include "scoring/match_statistics.h"
#include "ui/base_panel.h"
#include "ui/start_panel.h"
#include "ui/tuto_panel.h"
#include "ui/ui_manager.h"

namespace {

class Recorder : public host::AudioSink {
 public:
  void Play(const host::AudioClip& clip, float) override { played.push_back(clip.name); }
  std::vector<std::string> played;
};

class Opener : public host::DeviceBackend {
 public:
  void SetFullScreen(bool) override {}
  bool OpenURL(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

class PopupPanelsTest : public GameTest {
 public:
  void BeforeSceneLoad() override {
    engine_->SetAudioSink(&sounds_);
    engine_->SetDeviceBackend(&opener_);
  }
  void TearDown() override {
    engine_->SetAudioSink(nullptr);
    engine_->SetDeviceBackend(nullptr);
    GameTest::TearDown();
  }
  UIManager& ui() { return *UIManager::instance; }
  StartPanel& start() { return *Node("StartPanel")->GetComponent<StartPanel>(); }
  TutoPanel& tuto() { return *Node("TutoPanel")->GetComponent<TutoPanel>(); }
  std::vector<std::string> Stack() {
    std::vector<std::string> names;
    for (BasePanel* p : ui().listPanel) names.push_back(p->node()->name());
    return names;
  }
  bool Shown(const std::string& name) { return Node(name)->activeInHierarchy(); }
  // A start with this many games finished in one-card draw (and the given "Rateme"), in a
  // build with a store page unless it is given another or none.
  void StartWithGames(int games, int rated, bool draw3 = false,
                      const std::string& storePage = kStorePage) {
    config_.storePageUrl = storePage;
    seedPrefs_ = R"({"Draw3": )" + std::to_string(draw3 ? 1 : 0) + R"(, "Rateme": )" +
                 std::to_string(rated) + R"(, "Stat1card": "{\"winCount\": )" +
                 std::to_string(games / 2) + R"(, \"loseCount\": )" +
                 std::to_string(games - games / 2) + R"(}"})";
    StartEngine(1);
    Wait(0.4);
  }

  static constexpr const char* kStorePage = "https://example.org/upturn";
  Recorder sounds_;
  Opener opener_;
};

TEST_F(PopupPanelsTest, TheStartScreenPlaysItsTuneAndSwitchesTheGamesControlsOff) {
  EXPECT_EQ(sounds_.played, (std::vector<std::string>{"clipGoal"}));
  for (const char* name : {"NewGameButton", "HintButton", "UndoButton", "PauseButton"})
    EXPECT_FALSE(Node(name)->GetComponent<host::Button>()->IsInteractable()) << name;
  Tap("PauseButton");
  Wait(0.5);
  EXPECT_TRUE(Stack().empty()) << "no pause on the start screen";
  StartGame();
  for (const char* name : {"NewGameButton", "HintButton", "UndoButton", "PauseButton"})
    EXPECT_TRUE(Node(name)->GetComponent<host::Button>()->IsInteractable()) << name;
  sounds_.played.clear();
  ui().GameReady();
  EXPECT_EQ(sounds_.played, (std::vector<std::string>{"clipGoal"})) << "every time it shows";
  EXPECT_FALSE(Node("PauseButton")->GetComponent<host::Button>()->IsInteractable());
}

struct RatemeCase {
  int games;
  int rated;
  bool draw3;
  bool shown;
};

TEST_F(PopupPanelsTest, TheRatemePromptComesEveryFifthGameUntilRated) {
  const RatemeCase cases[] = {{0, 0, false, false}, {4, 0, false, false}, {5, 0, false, true},
                              {6, 0, false, false}, {10, 0, false, true}, {10, 1, false, false},
                              {15, 0, true, false}};
  for (const RatemeCase& c : cases) {
    // The count is the current draw mode's: one-card games do not count in three.
    StartWithGames(c.games, c.rated, c.draw3);
    EXPECT_EQ(Shown("Rateme"), c.shown) << c.games << " games, rated " << c.rated;
  }
}

TEST_F(PopupPanelsTest, RatingOpensTheStorePageOnceAndThePromptNeverComesBack) {
  StartWithGames(5, 0);
  Tap("RateButton");
  Frames(1);
  EXPECT_EQ(opener_.opened, (std::vector<std::string>{"https://example.org/upturn"}));
  EXPECT_FALSE(Shown("Rateme")) << "answered: it goes at once";
  EXPECT_NE(PrefsOnDisk().find(R"("Rateme": 1)"), std::string::npos) << PrefsOnDisk();
  // The next start, still at five games: rated already.
  RestartEngine();
  Wait(0.4);
  EXPECT_FALSE(Shown("Rateme"));
}

// The build's store page is empty unless a packager sets one, and an address that is no web
// address is none: the prompt, which would lead nowhere, is not shown, and its button (if
// reached anyway) neither opens anything nor ends the prompt for good.
TEST_F(PopupPanelsTest, WithoutAStorePageThePromptIsNotShownAndNothingIsStored) {
  for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "https://a b"}) {
    StartWithGames(5, 0, false, url);
    EXPECT_FALSE(Shown("Rateme")) << url;
    start().aosMarketUrl = url;
    start().OnButtonRate();
    Frames(1);
    EXPECT_TRUE(opener_.opened.empty()) << url;
    EXPECT_NE(PrefsOnDisk().find(R"("Rateme": 0)"), std::string::npos) << url;
  }
}

TEST_F(PopupPanelsTest, TheTutorialTurnsItsFivePagesAndReopensWhereItWasLeft) {
  Tap("HowToPlayButton");
  Wait(0.4);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"TutoPanel"}));
  EXPECT_EQ(host::Time::timeScale(), 0);
  auto page = [this] { return tuto().txtPage->text; };
  EXPECT_EQ(page(), "1/5");
  EXPECT_FALSE(Shown("PrevPageButton"));
  EXPECT_TRUE(Shown("NextPageButton"));
  EXPECT_TRUE(Shown("TutoPage0"));
  Tap("NextPageButton");
  EXPECT_EQ(page(), "2/5");
  EXPECT_TRUE(Shown("PrevPageButton"));
  EXPECT_FALSE(Shown("TutoPage0"));
  EXPECT_TRUE(Shown("TutoPage1"));
  for (int i = 0; i < 3; ++i) Tap("NextPageButton");
  EXPECT_EQ(page(), "5/5");
  EXPECT_FALSE(Shown("NextPageButton"));
  tuto().OnButtonNextPage();
  EXPECT_EQ(page(), "5/5") << "next on the last page changes nothing";
  EXPECT_EQ(tuto().pageCount, 4);
  Tap("PrevPageButton");
  EXPECT_EQ(page(), "4/5");
  Tap("CloseButton");
  Wait(0.4);
  EXPECT_FALSE(Shown("TutoPanel"));
  EXPECT_EQ(host::Time::timeScale(), 1);
  Tap("HowToPlayButton");
  Wait(0.4);
  EXPECT_EQ(page(), "4/5");
  EXPECT_TRUE(Shown("TutoPage3"));
  for (int i = 0; i < 3; ++i) Tap("PrevPageButton");
  EXPECT_EQ(page(), "1/5");
  EXPECT_FALSE(Shown("PrevPageButton"));
  tuto().OnButtonPrevPage();
  EXPECT_EQ(tuto().pageCount, 0);
}

TEST_F(PopupPanelsTest, ATutorialOfOnePageShowsNeitherArrow) {
  for (size_t i = 1; i < tuto().contents.size(); ++i) tuto().contents[i]->SetActive(false);
  tuto().contents.resize(1);
  Tap("HowToPlayButton");
  Wait(0.4);
  EXPECT_EQ(tuto().txtPage->text, "1/1");
  EXPECT_FALSE(Shown("NextPageButton"));
  EXPECT_FALSE(Shown("PrevPageButton"));
}

TEST_F(PopupPanelsTest, TheBackKeyAsksBeforeQuittingAndQuitSaves) {
  Back();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"QuitPanel"}));
  EXPECT_EQ(host::Time::timeScale(), 0);
  Wait(0.4);
  Back();
  Wait(0.4);
  EXPECT_TRUE(Stack().empty());
  EXPECT_FALSE(Shown("QuitPanel"));
  EXPECT_EQ(host::Time::timeScale(), 1);
  Back();
  Wait(0.4);
  Tap("CancelButton");
  Wait(0.4);
  EXPECT_FALSE(Shown("QuitPanel"));
  EXPECT_FALSE(host::Device::quitRequested());
  Back();
  Wait(0.4);
  Tap("QuitOkButton");
  EXPECT_TRUE(host::Device::quitRequested());
  EXPECT_EQ(host::Time::timeScale(), 1);
}

// A page in a browser cannot close its tab: quitting would only stop the game there.
class PageDevice : public Opener {
 public:
  bool CanQuit() const override { return false; }
};

TEST_F(PopupPanelsTest, WhereTheGameCannotQuitTheBackKeyDoesNotAsk) {
  PageDevice page;
  engine_->SetDeviceBackend(&page);
  Back();
  Wait(0.4);
  EXPECT_TRUE(Stack().empty());
  EXPECT_FALSE(Shown("QuitPanel"));
  EXPECT_EQ(host::Time::timeScale(), 1);
  Tap("SettingsButton");
  Wait(0.4);
  Back();
  EXPECT_TRUE(Stack().empty()) << "it still closes the front panel";
  engine_->SetDeviceBackend(&opener_);
}

TEST_F(PopupPanelsTest, ThePauseStopsTheClockAndKeepsThePointerOffTheBoard) {
  StartGame();
  Tap("Stock");
  Wait(2);
  const std::string before = stats().timeText->text;
  Tap("PauseButton");
  EXPECT_EQ(Stack(), (std::vector<std::string>{"StopPanel"}));
  Wait(5);
  EXPECT_EQ(stats().timeText->text, before);
  const auto waste = Ids("Waste");
  Tap("Stock");  // behind the pause: the panel takes the pointer
  Wait(0.5);
  EXPECT_EQ(Ids("Waste"), waste);
  Tap("UnpauseButton");
  EXPECT_EQ(host::Time::timeScale(), 1);
  Wait(1.2);
  EXPECT_NE(stats().timeText->text, before) << "the clock goes on";
  EXPECT_FALSE(Shown("StopPanel"));
}

// A panel closed and opened again before its fade-out ends opens, instead of vanishing when
// the fade ends; the back key pressed in quick succession opens, closes and opens again.
TEST_F(PopupPanelsTest, APanelOpenedAgainWhileItFadesOutStaysOpen) {
  Back();
  Frames(3);
  Back();
  Frames(3);
  Back();
  Wait(0.6);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"QuitPanel"}));
  EXPECT_TRUE(Shown("QuitPanel"));
  EXPECT_FLOAT_EQ(Node("QuitPanel")->GetComponent<host::FadeGroup>()->alpha, 1);
  Back();
  Wait(0.4);

  StartGame();
  Tap("PauseButton");
  Frames(2);
  Tap("UnpauseButton");
  Frames(2);
  Tap("PauseButton");
  Wait(0.6);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"StopPanel"}));
  EXPECT_TRUE(Shown("StopPanel"));
  EXPECT_EQ(host::Time::timeScale(), 0);
  Tap("UnpauseButton");
  Wait(0.4);
  EXPECT_TRUE(Stack().empty());
}

// The pause pressed in the middle of the deal freezes it; going on finishes the same deal.
TEST_F(PopupPanelsTest, APauseDuringTheDealLeavesAWholeDeal) {
  Tap("PlayButton");
  Wait(0.9);
  Tap("PauseButton");
  Wait(3);
  EXPECT_EQ(host::Time::timeScale(), 0);
  Tap("UnpauseButton");
  Wait(kDealTime);
  EXPECT_EQ(Ids("Stock").size(), 24u);
  size_t onTable = 0;
  for (int i = 0; i < 7; ++i) {
    const auto faces = Faces("Tableau" + std::to_string(i));
    onTable += faces.size();
    ASSERT_FALSE(faces.empty());
    EXPECT_EQ(faces.back()[0], '+') << "Tableau" << i;
  }
  EXPECT_EQ(onTable, 28u);
}

// The notice answered on the frame it opens, and pressed again where its button was while it
// fades out: the press goes to the board behind it, and one new deal comes.
TEST_F(PopupPanelsTest, NoMoreMovesAnsweredAsItFadesInDealsOnce) {
  StartGame();
  board().noMoreMovesPopup->SetActive(true);
  Frames(1);
  const host::Vec2 at = VisiblePointOf("NoMovesNewGameButton");
  Tap("NoMovesNewGameButton");
  Press(at);
  Release(at);
  Wait(kDealTime + 0.6);
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(host::Time::timeScale(), 1);
  EXPECT_FALSE(Shown("NoMovePanel"));
  EXPECT_EQ(Ids("Stock").size(), 24u);
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(Ids("Tableau" + std::to_string(k)).size(), static_cast<size_t>(k + 1));
}

}  // namespace
