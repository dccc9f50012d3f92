#include "ui/ui_manager.h"

#include <algorithm>
#include "animation/animation_queue_controller.h"
#include "board/board_manager.h"

#include "host/engine.h"
#include "host/time.h"
#include "host/tween.h"
#include "services/ad_manager.h"
#include "services/social_manager.h"
#include "ui/base_panel.h"
#include "undo/game_resume.h"

UIManager* UIManager::instance = nullptr;

void UIManager::Awake() {
  instance = this;
  animationQueueController = host::FindObjectOfType<AnimationQueueController>(true);
  ExposeRoutine("coResetGameState", [this] { return coResetGameState(); });
}

void UIManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UIManager::Start() {
  SocialManager::instance();  // it signs in on its own when it starts
  AdManager* ads = AdManager::instance();
  ads->Ready();
  ads->RequestBanner();
  ads->RequestInterstitial();
  playCount = 0;
  if (startPanel) startPanel->SetActive(true);
}

// A count that reaches the limit while no interstitial is loaded is used up without an ad.
void UIManager::UpdateGameCount() {
  playCount += 1;
  AdManager* ads = AdManager::instance();
  if (playCount < ads->MaxAdPlayCount()) return;
  playCount = 0;
  if (ads->IsReadyInterstitialAds()) ads->ShowInterstitial();
}

void UIManager::ResetGameState() {
  StopCoroutine("coResetGameState");
  StartCoroutine("coResetGameState");
}

host::Routine UIManager::coResetGameState() {
  co_await host::WaitForSeconds{0.5f};
  listPanel.clear();
  node()->BroadcastMessage("ResetState");
  if (animationQueueController) animationQueueController->ResetState();
  SlideBottomMenu(kBottomMenuShownY);
}

void UIManager::OnButtonStartGame() {
  if (BoardManager::instance) BoardManager::instance->NewGame();
  SlideBottomMenu(kBottomMenuShownY);
}

void UIManager::OnButtonResumeGame() {
  if (GameResume::instance) GameResume::instance->OnButtonResume();
  SlideBottomMenu(kBottomMenuShownY);
}

void UIManager::SlideBottomMenu(float y) {
  if (rectBottomMenu) host::Tweens::AnchorPosY(rectBottomMenu, y, 1);
}

std::vector<host::Node*> UIManager::PanelNodes() const {
  std::vector<host::Node*> panels{startPanel};
  auto add = [&panels](host::Node* n) {
    if (n && std::find(panels.begin(), panels.end(), n) == panels.end()) panels.push_back(n);
  };
  for (BasePanel* p : listPanel)
    if (p) add(p->node());
  if (BoardManager::instance) add(BoardManager::instance->noMoreMovesPopup);
  return panels;
}

void UIManager::AddPopup(BasePanel* target) {
  if (std::find(listPanel.begin(), listPanel.end(), target) != listPanel.end()) return;
  host::Time::SetTimeScale(0);
  if (!listPanel.empty() && listPanel.back()) listPanel.back()->Hide(nullptr);
  listPanel.push_back(target);
}

void UIManager::RemovePopup() {
  host::Time::SetTimeScale(1);
  if (listPanel.empty()) return;
  BasePanel* top = listPanel.back();
  listPanel.pop_back();
  host::BehaviourRef<UIManager> self(this);
  if (top)
    top->Hide([self](BasePanel* p) {
      if (auto* ui = self.get()) ui->hidePopup(p);
    });
  if (!listPanel.empty() && listPanel.back()) listPanel.back()->Show();
}

void UIManager::hidePopup(BasePanel* panel) {
  if (panel) panel->node()->SetActive(false);
}
