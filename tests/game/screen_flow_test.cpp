// The start panel, the delayed reset of a new game and the panel stack.

#include "game_fixture.h"
#include "host/fade_group.h"
#include "host/time.h"
#include "ui/base_panel.h"
#include "ui/ui_manager.h"

namespace {

// A popup that pushes itself when it becomes visible, as every popup panel does.
class TestPopup : public BasePanel {
 protected:
  void OnEnable() override {
    BasePanel::OnEnable();
    UIManager::instance->AddPopup(this);
  }
};

class ScreenFlowTest : public GameTest {
 public:
  TestPopup* AddPopupNode(const std::string& name) {
    host::Node* n = Node("UIManager")->AddChild(host::Node::Create(name));
    n->SetActive(false);
    n->AddComponent<host::FadeGroup>();
    auto* popup = n->AddComponent<TestPopup>();
    Frames(1);
    return popup;
  }
};

TEST_F(ScreenFlowTest, TheStartPanelShowsAtStartAndHidesWhenTheGameStarts) {
  EXPECT_TRUE(Node("StartPanel")->activeSelf());
  EXPECT_EQ(UIManager::instance->playCount, 0);
  Tap("PlayButton");
  EXPECT_FALSE(Node("StartPanel")->activeSelf());
  EXPECT_EQ(UIManager::instance->playCount, 1);
  Wait(kDealTime);
  EXPECT_EQ(Ids("Stock").size(), 24u);
  EXPECT_FLOAT_EQ(Node("rectBottomMenu")->anchoredPosition().y, 0);
}

TEST_F(ScreenFlowTest, APopupPausesTheBoardAndIsPushedOnce) {
  StartGame();
  TestPopup* settings = AddPopupNode("SettingPanel");
  TestPopup* confirm = AddPopupNode("ConfirmPanel");
  settings->node()->SetActive(true);
  EXPECT_EQ(host::Time::timeScale(), 0);
  settings->node()->SetActive(false);
  settings->node()->SetActive(true);
  EXPECT_EQ(UIManager::instance->listPanel, (std::vector<BasePanel*>{settings}));
  Wait(0.4);  // the fade runs on unscaled time
  EXPECT_FLOAT_EQ(settings->cg->alpha, 1);
  EXPECT_TRUE(settings->cg->blocksPointer);

  confirm->node()->SetActive(true);
  Wait(0.4);
  EXPECT_FLOAT_EQ(settings->cg->alpha, 0);
  EXPECT_TRUE(settings->node()->activeSelf());

  UIManager::instance->RemovePopup();
  EXPECT_EQ(host::Time::timeScale(), 0) << "the panel shown again still covers the board";
  Wait(0.4);
  EXPECT_FALSE(confirm->node()->activeSelf());
  EXPECT_FLOAT_EQ(settings->cg->alpha, 1);
  EXPECT_EQ(UIManager::instance->listPanel, (std::vector<BasePanel*>{settings}));
  UIManager::instance->RemovePopup();
  EXPECT_EQ(host::Time::timeScale(), 1);
}

// What it takes off the stack it hides: a panel left active but unseen could not be opened
// again, since opening activates its node.
TEST_F(ScreenFlowTest, TheResetOfANewGameEmptiesThePanelStackAndHidesWhatItRemoves) {
  StartGame();
  TestPopup* settings = AddPopupNode("SettingPanel");
  settings->node()->SetActive(true);
  host::Time::SetTimeScale(1);  // the reset's wait runs on scaled time
  UIManager::instance->ResetGameState();
  Wait(0.6);
  EXPECT_TRUE(UIManager::instance->listPanel.empty());
  Wait(0.4);
  EXPECT_FALSE(settings->node()->activeSelf());
  UIManager::instance->OpenPanel(settings->node());
  EXPECT_EQ(UIManager::instance->listPanel, (std::vector<BasePanel*>{settings}));
}

}  // namespace
