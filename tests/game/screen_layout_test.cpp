// Fitting the screen: the banner and top bar on phones, the stacking step, and every control
// of the bottom menu inside the screen at any shape the window or --screen allows.

#include <string>
#include <vector>

#include "game_fixture.h"
#include "host/device.h"
#include "ui/behaviour_settings.h"
#include "ui/ui_manager.h"

namespace {

struct PhoneScreen {
  const char* name;
  int width, height;
  float dpi;
  int banner, bar;
};

class TopBarTest : public GameTest, public testing::WithParamInterface<PhoneScreen> {
 public:
  void SetUp() override {}
};

TEST_P(TopBarTest, ThePhoneBannerPushesTheBoardDown) {
  const PhoneScreen& s = GetParam();
  EXPECT_EQ(UIManager::caculateBannerHeight(s.height, s.dpi), s.banner);
  EXPECT_EQ(UIManager::TopBarHeight(s.height, s.dpi), s.bar);
  config_.platform = host::Platform::Android;
  config_.screenWidth = s.width;
  config_.screenHeight = s.height;
  config_.dpi = s.dpi;
  StartEngine(1);
  EXPECT_FLOAT_EQ(Node("TopBg")->sizeDelta().y, static_cast<float>(s.banner - s.bar));
  EXPECT_FLOAT_EQ(Node("TopBoard")->anchoredPosition().y, static_cast<float>(s.bar - s.banner));
}

INSTANTIATE_TEST_SUITE_P(Worked, TopBarTest,
                         testing::Values(PhoneScreen{"Phone1080", 1080, 1920, 480, 150, 50},
                                         PhoneScreen{"Phone720", 720, 1280, 320, 100, 50},
                                         PhoneScreen{"Tablet", 1600, 2560, 320, 180, 90}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(BannerHeight, DensityRoundsHalvesToEven) {
  EXPECT_EQ(UIManager::caculateBannerHeight(1000, 240), 100) << "1.5 rounds to 2";
  EXPECT_EQ(UIManager::caculateBannerHeight(1000, 400), 100) << "2.5 rounds to 2";
  EXPECT_EQ(UIManager::caculateBannerHeight(300, 160), 32);
}

TEST_F(GameTest, TheDesktopKeepsTheTopBarAsBuiltAndCardsStepByTheScale) {
  EXPECT_FLOAT_EQ(Node("TopBg")->sizeDelta().y, 0);
  EXPECT_FLOAT_EQ(Node("TopBoard")->anchoredPosition().y, 0);
  EXPECT_FLOAT_EQ(BehaviourSettings::CalculateCardsOffset(150), 54);
  EXPECT_FLOAT_EQ(BehaviourSettings::instance->GetScaleFactor(), 1.35f);
}

struct AnyScreen {
  const char* name;
  int width, height;
};

class MenuOnScreenTest : public GameTest, public testing::WithParamInterface<AnyScreen> {
 public:
  void SetUp() override {}
};

TEST_P(MenuOnScreenTest, EveryBottomButtonIsWhollyOnScreenAndReachable) {
  config_.screenWidth = GetParam().width;
  config_.screenHeight = GetParam().height;
  StartEngine(1);
  StartGame();
  for (const char* name :
       {"NewGameButton", "SettingsButton", "StatsButton", "HintButton", "UndoButton"}) {
    const host::WorldRect r = Node(name)->worldRect();
    EXPECT_GE(r.min.x, 0) << name;
    EXPECT_GE(r.min.y, 0) << name;
    EXPECT_LE(r.max.x, GetParam().width) << name;
    EXPECT_LE(r.max.y, GetParam().height) << name;
  }
  Tap("SettingsButton");
  Wait(0.4);
  EXPECT_TRUE(Node("SettingPanel")->activeSelf());
  const host::WorldRect box = Node("SettingPanelBox")->worldRect();
  EXPECT_GE(box.min.y, 0);
  EXPECT_LE(box.max.y, GetParam().height);
  EXPECT_GE(box.min.x, 0);
  EXPECT_LE(box.max.x, GetParam().width);
}

// The pause button shares the top bar with the counters and their captions; no text may
// run under it at any shape.
TEST_P(MenuOnScreenTest, TheTopBarsCountersKeepClearOfThePauseButton) {
  config_.screenWidth = GetParam().width;
  config_.screenHeight = GetParam().height;
  StartEngine(1);
  StartGame();
  const host::WorldRect pause = Node("PauseButton")->worldRect();
  for (const char* counter : {"Time", "Moves", "Score", "DealNumber"}) {
    for (const char* part : {"Caption", "Text"}) {
      const std::string name = std::string(counter) + part;
      const host::WorldRect r = Node(name)->worldRect();
      const bool apart = r.min.x >= pause.max.x || r.max.x <= pause.min.x ||
                         r.min.y >= pause.max.y || r.max.y <= pause.min.y;
      EXPECT_TRUE(apart) << name << " x " << r.min.x << ".." << r.max.x
                         << " under the pause button " << pause.min.x << ".." << pause.max.x;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MenuOnScreenTest,
    testing::Values(AnyScreen{"Phone", 1080, 1920}, AnyScreen{"Tall", 1080, 2400},
                    AnyScreen{"Wide", 1920, 1080}, AnyScreen{"UltraWide", 2560, 1080},
                    AnyScreen{"Small", 480, 640}, AnyScreen{"Square", 900, 900},
                    AnyScreen{"Window800x600", 800, 600}, AnyScreen{"LandscapePage", 844, 390}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
