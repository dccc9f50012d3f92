// The board laid out for the screen's shape, and laid out anew when the screen changes size
// (a window resized, maximised or made full screen): mid-game, mid-deal, mid-drag and
// mid-flight, with every card where its pile lays it and every gesture ending as it would
// have without the resize.

#include <cmath>
#include <string>
#include <vector>

#include "board/board_manager.h"
#include "board/tableau_fan.h"
#include "board_invariants.h"
#include "game_fixture.h"
#include "host/engine.h"
#include "host/input.h"
#include "host/scene_manager.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"
#include "ui/behaviour_settings.h"
#include "ui/board_layout.h"
#include "ui/scenes.h"

namespace {

const char* const kPiles[] = {
    "Tableau0",    "Tableau1",    "Tableau2",    "Tableau3",    "Tableau4", "Tableau5", "Tableau6",
    "Foundation0", "Foundation1", "Foundation2", "Foundation3", "Waste",    "Stock"};

class ScreenFitTest : public GameTest {
 public:
  void Resize(int width, int height) {
    host::InputEvent e;
    e.type = host::InputEvent::Type::Resize;
    e.screen = {static_cast<float>(width), static_cast<float>(height)};
    engine_->PushInput(e);
    Frames(1);
  }

  // Every pile on the screen, above the bottom menu, the top row and the tableaus in their
  // columns; every tableau card centred on its pile and wholly on the board above the bottom
  // menu, each one a step below the card under it: the stacking step where the column has
  // room, never shorter than what shows the card's corner (a face-down card's sliver).
  void ExpectBoardInPlace(const std::string& when) {
    const float w = static_cast<float>(host::Device::screenWidth());
    const float h = static_cast<float>(host::Device::screenHeight());
    const float scale = ScaleFactor();
    const float menuTop = Node("rectBottomMenu")->worldRect().max.y;
    for (const char* name : kPiles) {
      const host::WorldRect r = Node(name)->worldRect();
      EXPECT_GE(r.min.x, 0) << name << " " << when;
      EXPECT_LE(r.max.x, w) << name << " " << when;
      EXPECT_GT(r.min.y, menuTop) << name << " " << when;
      EXPECT_LE(r.max.y, h) << name << " " << when;
    }
    for (int i = 0; i < 7; ++i) {
      host::Node* pile = Node("Tableau" + std::to_string(i));
      host::Vec3 above = pile->position();
      const Card* under = nullptr;
      for (host::Node* node : pile->Children()) {
        const Card* card = node->GetComponent<Card>();
        const host::WorldRect r = node->worldRect();
        EXPECT_NEAR(node->position().x, pile->position().x, 0.01f) << node->name() << " " << when;
        EXPECT_GT(r.min.y, menuTop) << node->name() << " " << when;
        EXPECT_GE(r.min.x, 0) << node->name() << " " << when;
        EXPECT_LE(r.max.x, w) << node->name() << " " << when;
        const float step = above.y - node->position().y;
        if (!under) {
          EXPECT_NEAR(step, 0, 0.01f) << node->name() << " " << when;
        } else {
          const float least =
              under->isReversed() ? TableauFan::kDownStepMin : TableauFan::kUpStepMin;
          EXPECT_LE(step, 44 * scale + 0.01f) << node->name() << " " << when;
          EXPECT_GE(step, least * scale - 0.01f) << node->name() << " " << when;
        }
        above = node->position();
        under = card;
      }
    }
    EXPECT_EQ(board_invariants::Faults(board(), false), std::vector<std::string>{}) << when;
  }

  float Pitch() const {
    return engine_->Find("Tableau1")->position().x - engine_->Find("Tableau0")->position().x;
  }
};

TEST(BoardLayout, TheShapeFollowsTheScreenExceptOnPhones) {
  using board_layout::Shape;
  struct Case {
    int width, height;
    host::Platform platform;
    Shape shape;
  };
  const Case cases[] = {
      {1600, 900, host::Platform::Desktop, Shape::Wide},
      {900, 1600, host::Platform::Desktop, Shape::Portrait},
      {1000, 1000, host::Platform::Desktop, Shape::Portrait},
      {1920, 1080, host::Platform::Editor, Shape::Wide},
      {1920, 1080, host::Platform::Android, Shape::Portrait},
      {2532, 1170, host::Platform::IPhone, Shape::Portrait},
  };
  for (const Case& c : cases) {
    const board_layout::Metrics m = board_layout::Measure(c.width, c.height, c.platform);
    EXPECT_EQ(m.shape, c.shape) << c.width << "x" << c.height;
    EXPECT_NEAR(m.size.x * m.scale, c.width, 0.01f) << c.width << "x" << c.height;
    EXPECT_NEAR(m.size.y * m.scale, c.height, 0.01f) << c.width << "x" << c.height;
    // The phone's layout keeps its piles as the design spaces them.
    if (c.shape == Shape::Portrait) {
      EXPECT_FLOAT_EQ(m.columnPitch, 112);
    }
  }
  // A wide window gets cards twice as large as the portrait layout would give it.
  const auto wide = board_layout::Measure(1600, 900, host::Platform::Desktop);
  const auto phone = board_layout::Measure(1600, 900, host::Platform::Android);
  EXPECT_GT(wide.boardScale(), phone.boardScale() * 2);
  EXPECT_GT(wide.columnPitch, 140);
}

TEST_F(ScreenFitTest, AWideWindowSpreadsThePilesAndTheLongestTableauStillFits) {
  config_.screenWidth = 1600;
  config_.screenHeight = 900;
  StartEngine(1);
  StartGame();
  const board_layout::Metrics m = board_layout::Measure(1600, 900, host::Platform::Desktop);
  EXPECT_FLOAT_EQ(ScaleFactor(), m.boardScale());
  EXPECT_NEAR(Pitch(), m.columnPitch * m.boardScale(), 0.01f);
  // The seven columns take most of the width, centred.
  const float left = Node("Tableau0")->worldRect().min.x;
  const float right = Node("Tableau6")->worldRect().max.x;
  EXPECT_GT(right - left, 0.55f * 1600);
  EXPECT_NEAR(left, 1600 - right, 1);
  ExpectBoardInPlace("dealt");

  EmptyBoard();
  Put("Tableau6",
      {"clubs_Two", "clubs_Three", "clubs_Four", "clubs_Five", "clubs_Six", "clubs_Seven"}, false);
  Put("Tableau6", {"spades_King", "hearts_Queen", "spades_Jack", "hearts_Ten", "spades_Nine",
                   "hearts_Eight", "spades_Seven", "hearts_Six", "spades_Five", "hearts_Four",
                   "spades_Three", "hearts_Two", "spades_Ace"});
  Frames(2);
  EXPECT_GT(Node("spades_Ace")->worldRect().min.y, Node("rectBottomMenu")->worldRect().max.y);
}

TEST_F(ScreenFitTest, AResizeMidGameLaysTheBoardOutForTheNewShapeAndPlayGoesOn) {
  StartGame();
  const float portraitPitch = Pitch();
  struct Size {
    int w, h;
  };
  for (Size s : {Size{1600, 900}, Size{900, 1600}, Size{2560, 1440}, Size{1080, 1920}}) {
    Resize(s.w, s.h);
    const std::string when = std::to_string(s.w) + "x" + std::to_string(s.h);
    EXPECT_EQ(host::Device::screenWidth(), s.w);
    const board_layout::Metrics m = board_layout::Measure(s.w, s.h, host::Platform::Desktop);
    EXPECT_FLOAT_EQ(ScaleFactor(), m.boardScale()) << when;
    EXPECT_NEAR(Pitch(), m.columnPitch * m.boardScale(), 0.01f) << when;
    ExpectBoardInPlace(when);
  }
  EXPECT_NEAR(Pitch(), portraitPitch, 0.01f);

  Resize(1600, 900);
  EmptyBoard();
  Put("Tableau1", {"clubs_Nine"});
  Put("Tableau5", {"hearts_Eight"});
  Drag("hearts_Eight", "Tableau1");
  Wait(0.4);
  EXPECT_EQ(Ids("Tableau1"), (std::vector<std::string>{"clubs_Nine", "hearts_Eight"}));
  EXPECT_EQ(stats().moves(), 1);
  ExpectBoardInPlace("after a drag on the wide board");
}

TEST_F(ScreenFitTest, AResizeInTheMiddleOfTheDealLeavesTheDealtBoard) {
  Tap("PlayButton");
  Wait(0.9);
  Resize(1600, 900);
  Wait(kDealTime);
  EXPECT_TRUE(Ids("UndoHolder").empty());
  EXPECT_EQ(board_invariants::Difference(board_invariants::DealtPosition(board()),
                                         board_invariants::CurrentPosition(board())),
            "");
  ExpectBoardInPlace("dealt through a resize");
}

// The same drag, once on a still screen and once with the window made wide under the pointer
// in the middle of it: the card stays under the pointer and lands as it would have.
TEST_F(ScreenFitTest, AResizeMidDragKeepsTheCardUnderThePointerAndItLandsAsItWouldHave) {
  for (bool resize : {false, true}) {
    StartEngine(1);
    StartGame();
    EmptyBoard();
    Put("Tableau1", {"clubs_Nine"});
    Put("Tableau5", {"hearts_Eight"});
    const host::Vec2 from = VisiblePointOf("hearts_Eight");
    host::Vec2 to = LandingPointOf("Tableau1");
    Press(from);
    for (int step = 1; step <= 4; ++step) MoveTo(from + (to - from) * (step / 8.0f));
    const host::Vec2 pointer = from + (to - from) * 0.5f;
    if (resize) {
      Resize(1600, 900);
      const host::Vec3 under = host::Camera::ScreenToWorldPoint(pointer);
      EXPECT_NEAR(Node("hearts_Eight")->position().x, under.x, 0.01f);
      EXPECT_NEAR(Node("hearts_Eight")->position().y, under.y, 0.01f);
      EXPECT_EQ(Node("hearts_Eight")->parent(), Node("UndoHolder"));
      to = LandingPointOf("Tableau1");
    }
    for (int step = 1; step <= 4; ++step) MoveTo(pointer + (to - pointer) * (step / 4.0f));
    Release(to);
    Wait(0.4);
    const std::string when = resize ? "resized" : "still";
    EXPECT_EQ(Ids("Tableau1"), (std::vector<std::string>{"clubs_Nine", "hearts_Eight"})) << when;
    EXPECT_TRUE(Ids("Tableau5").empty()) << when;
    EXPECT_EQ(stats().moves(), 1) << when;
    EXPECT_EQ(stats().score(), 0) << when;
    ExpectBoardInPlace(when);
  }
}

TEST_F(ScreenFitTest, AResizeMidFlightGoesOnFromWhereTheCardIsToItsPilesNewPlace) {
  StartGame();
  EmptyBoard();
  Put("Tableau1", {"clubs_Nine"});
  Put("Tableau5", {"hearts_Eight"});
  Tap("hearts_Eight");  // a flight across four piles
  Frames(3);
  host::Node* card = Node("hearts_Eight");
  ASSERT_EQ(card->parent(), Node("UndoHolder"));
  const host::Vec3 before = card->localPosition();
  Resize(1600, 900);
  // One step on, on the straight way from where it was drawn to where it now lands (one
  // stacking step below the Nine), in the board's own units: not thrown elsewhere.
  const host::Vec3 nine = Node("clubs_Nine")->position();
  const host::Vec3 target =
      card->parent()->InverseTransformPoint({nine.x, nine.y - 44 * ScaleFactor(), 0});
  const host::Vec3 after = card->localPosition();
  EXPECT_GT((after - before).Length(), 1);
  EXPECT_NEAR((after - before).Length() + (target - after).Length(), (target - before).Length(),
              0.5f);
  Wait(0.4);
  EXPECT_EQ(Ids("Tableau1"), (std::vector<std::string>{"clubs_Nine", "hearts_Eight"}));
  ExpectBoardInPlace("landed after a resize in flight");
}

TEST_F(ScreenFitTest, APhoneKeepsItsPortraitLayoutOnAWideScreen) {
  config_.platform = host::Platform::Android;
  config_.screenWidth = 1920;
  config_.screenHeight = 1080;
  StartEngine(1);
  StartGame();
  EXPECT_NEAR(Pitch(), 112 * ScaleFactor(), 0.01f);
  EXPECT_FLOAT_EQ(ScaleFactor(), 1080 / 1422.f);
}

// A window maximised during the splash: the background covers the new screen and the title
// stays in its middle, then the game comes up laid out for the new shape.
TEST_F(ScreenFitTest, TheSplashFollowsAResizeAndTheGameAfterItStartsAtTheNewSize) {
  RegisterScenes();
  host::SceneManager::LoadSceneNow(kSplashScene);
  Frames(1);
  Resize(1600, 900);
  const host::WorldRect screen = Node("Canvas")->worldRect();
  EXPECT_FLOAT_EQ(screen.min.x, 0);
  EXPECT_FLOAT_EQ(screen.min.y, 0);
  EXPECT_FLOAT_EQ(screen.max.x, 1600);
  EXPECT_FLOAT_EQ(screen.max.y, 900);
  const host::WorldRect title = Node("Logo")->worldRect();
  EXPECT_FLOAT_EQ((title.min.x + title.max.x) / 2, 800);
  EXPECT_FLOAT_EQ(title.max.x - title.min.x, 1600) << "the title may use the whole new width";
  Wait(3.5);
  ASSERT_NE(Node("Tableau0"), nullptr) << "the splash moved on to the game";
  EXPECT_EQ(board_layout::Measure(1600, 900, host::Device::platform()).boardScale(), ScaleFactor());
}

// The fanned cards and the title fit every screen, a small desktop window as a phone, and
// show at their own size on the phone screen they are laid out for.
TEST_F(ScreenFitTest, TheSplashFitsEveryScreenAndKeepsItsSizeOnThePhone) {
  RegisterScenes();
  host::SceneManager::LoadSceneNow(kSplashScene);
  Frames(1);
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{490, 870}, Case{540, 1170}, Case{1080, 1920}, Case{1360, 765},
                       Case{1920, 1080}, Case{320, 480}, Case{2160, 3840}}) {
    Resize(c.width, c.height);
    const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
    const host::WorldRect art = Node("LogoArt")->worldRect();
    const host::WorldRect title = Node("Logo")->worldRect();
    // The title's row spans the width: a rounding's worth either side.
    for (const host::WorldRect& r : {art, title}) {
      EXPECT_GE(r.min.x, -0.01f) << at;
      EXPECT_LE(r.max.x, c.width + 0.01f) << at;
      EXPECT_GE(r.min.y, -0.01f) << at;
      EXPECT_LE(r.max.y, c.height + 0.01f) << at;
    }
    EXPECT_GE(art.min.y, title.max.y) << at << ": the cards stand above the title";
    EXPECT_NEAR((art.min.x + art.max.x) / 2, c.width / 2.0f, 0.5f) << at;
    if (c.width == 1080 && c.height == 1920) {
      EXPECT_FLOAT_EQ(art.max.x - art.min.x, 600) << "the phone's splash is unchanged";
    }
  }
}

// Cards as large as the screen allows, on every kind of screen, and the longest column a
// game can make (six face-down cards under a King-to-Ace run) on the board above the bottom
// menu: after the deal on that screen, and after the window took that size while a card flew
// onto the column.
struct CardScreen {
  const char* name;
  int width, height;
  host::Platform platform;
  float cardWidth;   // at least, in pixels
  float buttonSize;  // every bottom menu button at least, in pixels
};

class CardSizeTest : public ScreenFitTest, public testing::WithParamInterface<CardScreen> {
 public:
  void SetUp() override {}

  void Start(int width, int height) {
    config_.platform = GetParam().platform;
    config_.screenWidth = width;
    config_.screenHeight = height;
    StartEngine(1);
    StartGame();
  }

  // Six face-down cards under a King-to-Two run; the Ace waits on the next pile.
  void LongestColumnButTheAce(const std::string& pile) {
    EmptyBoard();
    Put(pile, {"clubs_Two", "clubs_Three", "clubs_Four", "clubs_Five", "clubs_Six", "clubs_Seven"},
        false);
    Put(pile,
        {"spades_King", "hearts_Queen", "spades_Jack", "hearts_Ten", "spades_Nine", "hearts_Eight",
         "spades_Seven", "hearts_Six", "spades_Five", "hearts_Four", "spades_Three", "hearts_Two"});
    Put("Tableau1", {"spades_Ace"});
    Frames(2);
  }
};

TEST_P(CardSizeTest, CardsFillTheScreenAndTheLongestColumnEndsAboveTheBottomMenu) {
  const CardScreen& c = GetParam();
  Start(c.width, c.height);
  const float cardWidth = Node("Tableau0")->worldRect().max.x - Node("Tableau0")->worldRect().min.x;
  EXPECT_GE(cardWidth, c.cardWidth);
  for (const char* name :
       {"NewGameButton", "SettingsButton", "StatsButton", "HintButton", "UndoButton"}) {
    const host::WorldRect r = Node(name)->worldRect();
    EXPECT_GE(std::min(r.max.x - r.min.x, r.max.y - r.min.y), c.buttonSize) << name;
  }
  ExpectBoardInPlace("dealt");

  LongestColumnButTheAce("Tableau6");
  Drag("spades_Ace", "Tableau6");
  Wait(0.4);
  ASSERT_EQ(Ids("Tableau6").size(), 19u);
  ExpectBoardInPlace("the longest column");

  // The same column made on another screen, the window taking this one's size while the Ace
  // flies onto it.
  if (!board_layout::FollowsWindow(c.platform)) return;
  Start(1024, 768);
  LongestColumnButTheAce("Tableau3");
  Drag("spades_Ace", "Tableau3");
  Frames(3);
  ASSERT_EQ(Node("spades_Ace")->parent(), Node("UndoHolder"));
  Resize(c.width, c.height);
  Wait(0.4);
  ASSERT_EQ(Ids("Tableau3").size(), 19u);
  ExpectBoardInPlace("resized in flight");
}

// The phone's own screen keeps the design's layout and scale; a browser page on a landscape
// phone (844 x 390 pixels of the page) gets cards and buttons a finger can take.
INSTANTIATE_TEST_SUITE_P(
    Screens, CardSizeTest,
    testing::Values(CardScreen{"PhonePortrait", 1080, 1920, host::Platform::Android, 135, 129},
                    CardScreen{"PhoneLandscape", 2340, 1080, host::Platform::Android, 75, 72},
                    CardScreen{"PageOnALandscapePhone", 844, 390, host::Platform::Desktop, 44, 44},
                    CardScreen{"Tablet", 2048, 1536, host::Platform::Desktop, 0.09f * 2048, 44},
                    CardScreen{"Window800x600", 800, 600, host::Platform::Desktop, 96, 44},
                    CardScreen{"Window1280x800", 1280, 800, host::Platform::Desktop, 134, 44},
                    CardScreen{"Window1920x1080", 1920, 1080, host::Platform::Desktop, 173, 44},
                    CardScreen{"Screen3840x2160", 3840, 2160, host::Platform::Desktop, 346, 44},
                    CardScreen{"TinyWindow", 320, 200, host::Platform::Desktop, 16, 44}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
