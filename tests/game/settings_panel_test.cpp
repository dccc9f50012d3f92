// The preferences and the settings panel, played through the buttons: what the player sees,
// what is on disk at once, and stored values out of their range.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "board/board_manager.h"
#include "game_fixture.h"
#include "host/backend.h"
#include "host/device.h"
#include "host/fade_group.h"
#include "host/image.h"
#include "host/input.h"
#include "host/text_label.h"
#include "host/time.h"
#include "scoring/match_statistics.h"
#include "settings/background_manager.h"
#include "settings/data_manager.h"
#include "ui/ui_manager.h"

namespace {

using json = nlohmann::json;

class Recorder : public host::AudioSink {
 public:
  void Play(const host::AudioClip& clip, float) override { played.push_back(clip.name); }
  std::vector<std::string> played;
};

class SettingsTest : public GameTest {
 public:
  void SetUp() override {}  // each case picks its store first
  void Start(const std::string& prefs = "") {
    seedPrefs_ = prefs;
    StartEngine(1);
  }
  json Disk() { return json::parse(PrefsOnDisk()); }
  void OpenSettings() {
    Tap("SettingsButton");
    Wait(0.4);
  }
  // Which background nodes are shown, in order.
  std::vector<bool> Backgrounds() {
    std::vector<bool> shown;
    for (host::Node* bg : BackgroundManager::instance->listBg) shown.push_back(bg->activeSelf());
    return shown;
  }
  std::string Label(const std::string& name) {
    auto* label = Node(name)->GetComponent<host::TextLabel>();
    return label ? label->text : "";
  }
};

TEST_F(SettingsTest, AFirstStartWritesEveryKeyWithItsDefaultAndSavesAtOnce) {
  Start();
  const json disk = Disk();
  EXPECT_EQ(disk["Locale"], "en");
  EXPECT_EQ(disk["SoundEnabled"], 1);
  EXPECT_EQ(disk["Fullscreen"], 0) << "a desktop player gets a window";
  EXPECT_EQ(disk["Rateme"], 0);
  EXPECT_EQ(disk["Draw3"], 0);
  EXPECT_EQ(disk["BoardType"], 0);
  EXPECT_EQ(disk["ScoringType"], 1);
  const json zero = {{"winCount", 0},   {"loseCount", 0}, {"totalPlayTime", 0.0},
                     {"bestTime", 0.0}, {"bestScore", 0}, {"totalScore", 0},
                     {"bestMove", 0},   {"totalMove", 0}, {"bestStreak", 0},
                     {"currStreak", 0}};
  EXPECT_EQ(json::parse(disk["Stat1card"].get<std::string>()), zero);
  EXPECT_EQ(json::parse(disk["Stat3card"].get<std::string>()), zero);
  EXPECT_FALSE(host::Device::fullScreen());
}

TEST_F(SettingsTest, APhoneStartsFullScreenAsDesigned) {
  config_.platform = host::Platform::Android;
  Start();
  EXPECT_EQ(Disk()["Fullscreen"], 1);
  EXPECT_TRUE(host::Device::fullScreen());
}

TEST_F(SettingsTest, StoredValuesAreLoadedAndShownOnThePanel) {
  Start(R"({"SoundEnabled": 0, "Fullscreen": 1, "Draw3": 1, "BoardType": 2, "Locale": "kr"})");
  EXPECT_TRUE(stats().isDraw3);
  EXPECT_TRUE(host::Device::fullScreen());
  EXPECT_EQ(Backgrounds(), (std::vector<bool>{false, false, true}));
  OpenSettings();
  EXPECT_EQ(UIManager::instance->listPanel.size(), 1u);
  EXPECT_EQ(host::Time::timeScale(), 0) << "the panel pauses the board";
  EXPECT_TRUE(Node("SoundOff")->activeSelf());
  EXPECT_FALSE(Node("SoundOn")->activeSelf());
  EXPECT_TRUE(Node("FullscreenButtonState1")->activeSelf());
  EXPECT_TRUE(Node("BackgroundSwatch2")->activeSelf());
  EXPECT_EQ(Label("DrawText"), "3장 뽑기") << "in the stored language";
  EXPECT_EQ(DataManager::instance()->Locale, "kr");
}

TEST_F(SettingsTest, SoundOffSilencesEverythingAndIsOnDiskAtOnce) {
  Start();
  Recorder recorder;
  engine_->SetAudioSink(&recorder);
  OpenSettings();
  Tap("SoundButton");
  EXPECT_EQ(Disk()["SoundEnabled"], 0);
  EXPECT_TRUE(Node("SoundOff")->activeSelf());
  recorder.played.clear();
  Tap("FullscreenButton");
  Tap("BackgroundButton");
  Wait(0.2);
  EXPECT_TRUE(recorder.played.empty()) << "no click either";
  Tap("SoundButton");
  EXPECT_EQ(Disk()["SoundEnabled"], 1);
  Wait(0.2);
  Tap("BackgroundButton");
  EXPECT_EQ(recorder.played, (std::vector<std::string>{"btnClickSound"}));
  engine_->SetAudioSink(nullptr);
}

TEST_F(SettingsTest, TheBackgroundCyclesThroughTheThreeBoards) {
  Start();
  OpenSettings();
  for (int expected : {1, 2, 0}) {
    Tap("BackgroundButton");
    EXPECT_EQ(Disk()["BoardType"], expected);
    std::vector<bool> shown(3, false);
    shown[expected] = true;
    EXPECT_EQ(Backgrounds(), shown);
    EXPECT_TRUE(Node("BackgroundSwatch" + std::to_string(expected))->activeSelf());
  }
}

TEST_F(SettingsTest, FullScreenFlipsAndIsStored) {
  Start();
  OpenSettings();
  Tap("FullscreenButton");
  EXPECT_TRUE(host::Device::fullScreen());
  EXPECT_EQ(Disk()["Fullscreen"], 1);
  Tap("FullscreenButton");
  EXPECT_FALSE(host::Device::fullScreen());
  EXPECT_EQ(Disk()["Fullscreen"], 0);
}

// The bars around the board follow the board: each board its own colour, the first one's
// again after a full turn, and after a restart the stored board's.
TEST_F(SettingsTest, TheBarsTakeTheColourOfTheChosenBoard) {
  Start();
  OpenSettings();
  const auto colourOf = [&](const char* name) {
    return Node(name)->GetComponent<host::Image>()->color;
  };
  std::vector<host::Color> seen;
  for (int press = 0; press < 3; ++press) {
    const host::Color bar = colourOf("rectBottomMenu");
    EXPECT_EQ(colourOf("TopUI"), bar);
    for (const host::Color& earlier : seen) EXPECT_NE(earlier, bar) << "press " << press;
    seen.push_back(bar);
    Tap("BackgroundButton");
  }
  EXPECT_EQ(colourOf("rectBottomMenu"), seen.front());
  Tap("BackgroundButton");
  RestartEngine();
  EXPECT_EQ(colourOf("rectBottomMenu"), seen[1]);
  EXPECT_EQ(colourOf("TopUI"), seen[1]);
}

// F11 flips the same preference, so the open panel's toggle shows what the window does.
TEST_F(SettingsTest, F11WhileTheSettingsAreOpenFlipsTheirToggle) {
  Start();
  OpenSettings();
  host::InputEvent f11;
  f11.type = host::InputEvent::Type::KeyDown;
  f11.key = host::Key::F11;
  engine_->PushInput(f11);
  Frames(1);
  EXPECT_TRUE(host::Device::fullScreen());
  EXPECT_EQ(Disk()["Fullscreen"], 1);
  EXPECT_TRUE(Node("FullscreenButtonState1")->activeSelf());
  EXPECT_FALSE(Node("FullscreenButtonState0")->activeSelf());
  engine_->PushInput(f11);
  Frames(1);
  EXPECT_FALSE(host::Device::fullScreen());
  EXPECT_TRUE(Node("FullscreenButtonState0")->activeSelf());
}

TEST_F(SettingsTest, TheDrawModeChangesAtOnceBeforeTheFirstMove) {
  Start();
  StartGame();
  const auto tableau = Ids("Tableau6");
  OpenSettings();
  Tap("DrawButton");
  EXPECT_TRUE(stats().isDraw3);
  EXPECT_EQ(Label("DrawText"), "Three cards");
  EXPECT_EQ(Disk()["Draw3"], 1);
  EXPECT_FALSE(Node("ResetGamePanel")->activeSelf());
  EXPECT_EQ(Ids("Tableau6"), tableau) << "the cards dealt stay";
  Tap("CloseButton");
  Wait(0.4);
  Tap("Stock");
  Wait(0.5);
  EXPECT_EQ(Ids("Waste").size(), 3u) << "the stock reads the mode at each tap";
}

TEST_F(SettingsTest, AfterTheFirstMoveTheDrawModeAsksAndRedealsWithoutALoss) {
  Start();
  StartGame();
  Tap("Stock");
  Wait(0.5);
  ASSERT_TRUE(stats().GameStart);
  OpenSettings();
  Tap("DrawButton");
  Wait(0.4);
  EXPECT_FALSE(stats().isDraw3) << "nothing changes before the answer";
  EXPECT_EQ(UIManager::instance->listPanel.size(), 2u);
  EXPECT_EQ(Label("ResetGameText"), "Start a new game with\nthe new draw mode?");

  Tap("CancelButton");
  Wait(0.4);
  EXPECT_FALSE(stats().isDraw3);
  EXPECT_EQ(UIManager::instance->listPanel.size(), 1u);
  EXPECT_FLOAT_EQ(Node("SettingPanel")->GetComponent<host::FadeGroup>()->alpha, 1);

  Tap("DrawButton");
  Wait(0.4);
  Tap("OkButton");
  EXPECT_TRUE(stats().isDraw3);
  EXPECT_EQ(Disk()["Draw3"], 1);
  Wait(kDealTime);
  EXPECT_TRUE(UIManager::instance->listPanel.empty());
  EXPECT_FALSE(Node("SettingPanel")->activeSelf()) << "the new deal is in view";
  EXPECT_FALSE(Node("ResetGamePanel")->activeSelf());
  EXPECT_EQ(host::Time::timeScale(), 1);
  EXPECT_FALSE(stats().GameStart);
  EXPECT_EQ(Ids("Stock").size(), 24u);
  EXPECT_EQ(DataManager::instance()->Stat1card.loseCount, 0);
  EXPECT_EQ(DataManager::instance()->Stat3card.loseCount, 0);
}

TEST_F(SettingsTest, TheScoringModeIsStoredAndTakesEffectAtTheNextDeal) {
  Start();
  StartGame();
  OpenSettings();
  Tap("ScoringButton");
  EXPECT_EQ(Disk()["ScoringType"], 2);
  EXPECT_EQ(Label("ScoringText"), "Vegas (next deal)");
  EXPECT_EQ(stats().scoreType, ScoreType::normal) << "the game in progress keeps its mode";
  Tap("CloseButton");
  Wait(0.4);
  Tap("NewGameButton");
  Wait(kDealTime);
  EXPECT_EQ(stats().scoreType, ScoreType::vegas);
  EXPECT_EQ(stats().scoreText->text, "-52$");

  RestartEngine();
  EXPECT_EQ(stats().scoreType, ScoreType::vegas) << "the choice survives a restart";
}

struct OutOfRange {
  const char* name;
  const char* prefs;
  bool draw3;
  std::vector<bool> backgrounds;
};

class SettingsOutOfRangeTest : public SettingsTest,
                               public testing::WithParamInterface<OutOfRange> {};

TEST_P(SettingsOutOfRangeTest, IsReadAsTheDesignSaysAndMendedByTheButtons) {
  Start(GetParam().prefs);
  EXPECT_EQ(stats().isDraw3, GetParam().draw3);
  EXPECT_EQ(Backgrounds(), GetParam().backgrounds);
  OpenSettings();
  Tap("BackgroundButton");
  const int board = Disk()["BoardType"];
  EXPECT_GE(board, 0);
  EXPECT_LE(board, 2);
  std::vector<bool> shown(3, false);
  shown[board] = true;
  EXPECT_EQ(Backgrounds(), shown) << "a press always shows a board";
  Tap("DrawButton");
  const int draw = Disk()["Draw3"];
  EXPECT_TRUE(draw == 0 || draw == 1);
  EXPECT_EQ(stats().isDraw3, draw == 1);
  Tap("SoundButton");
  const int sound = Disk()["SoundEnabled"];
  EXPECT_TRUE(sound == 0 || sound == 1);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, SettingsOutOfRangeTest,
    testing::Values(OutOfRange{"BoardSeven", R"({"BoardType": 7})", false, {false, false, false}},
                    OutOfRange{
                        "BoardNegative", R"({"BoardType": -4})", false, {false, false, false}},
                    OutOfRange{"DrawFive",
                               R"({"Draw3": 5, "SoundEnabled": 9, "Fullscreen": 3})",
                               false,
                               {true, false, false}},
                    OutOfRange{"DrawTwo", R"({"Draw3": 2})", false, {true, false, false}},
                    OutOfRange{"WrongTypes",
                               R"({"Draw3": "x", "BoardType": "y", "SoundEnabled": [1]})",
                               false,
                               {true, false, false}}),
    [](const testing::TestParamInfo<OutOfRange>& c) { return std::string(c.param.name); });

}  // namespace
