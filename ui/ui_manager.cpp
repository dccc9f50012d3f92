#include "ui/ui_manager.h"

#include <algorithm>
#include <cmath>

#include "animation/animation_queue_controller.h"
#include "board/board_manager.h"
#include "host/device.h"
#include "host/engine.h"
#include "host/input.h"
#include "host/time.h"
#include "host/tween.h"
#include "scoring/match_statistics.h"
#include "services/ad_manager.h"
#include "services/social_manager.h"
#include "settings/background_manager.h"
#include "settings/data_manager.h"
#include "settings/localization_manager.h"
#include "ui/base_panel.h"
#include "ui/i_hud.h"
#include "ui/start_panel.h"
#include "undo/game_resume.h"

UIManager* UIManager::instance = nullptr;

UIManager::UIManager() {
  ExposeRoutine("coResetGameState", [this] { return coResetGameState(); });
  ExposeRoutine("coCheckHowto", [this] { return coCheckHowto(); });
}

void UIManager::Awake() {
  instance = this;
  UIScreens = node()->GetComponentsInChildren<IHUD>(true);
  animationQueueController = host::FindObjectOfType<AnimationQueueController>(true);
  for (IHUD* screen : UIScreens) screen->SetActive(true);
}

void UIManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// The start-up order.
void UIManager::Start() {
  LocalizationManager::instance()->Ready();
  DataManager* data = DataManager::instance();
  data->Ready();
  SocialManager::instance();  // it signs in on its own when it starts
  data->UpdateFullscreen();
  if (BackgroundManager::instance) BackgroundManager::instance->SetBackground(data->BoardType);
  data->ApplyBoardLook();
  AdManager* ads = AdManager::instance();
  ads->Ready();
  ads->RequestBanner();
  ads->RequestInterstitial();
  playCount = 0;
  if (startPanel) startPanel->node()->SetActive(true);
  StopCoroutine("coCheckHowto");
  StartCoroutine("coCheckHowto");
  const host::Platform platform = host::Device::platform();
  if (platform == host::Platform::Android || platform == host::Platform::IPhone) SizeTopBar();
}

host::Routine UIManager::coCheckHowto() {
  co_await host::WaitForSeconds{kHowtoDelay};
  const DataManager* data = DataManager::instance();
  const int finished = data->Stat1card.winCount + data->Stat1card.loseCount +
                       data->Stat3card.winCount + data->Stat3card.loseCount;
  // A player who has already started a deal is not stopped in the middle of it; the start
  // screen's own button opens the tutorial at any time.
  const bool onStartScreen = startPanel && startPanel->node()->activeSelf();
  if (finished <= 0 && onStartScreen) OpenPanel(tutoPanel);
}

// The start panel is never on the stack, so on the start screen the back key asks to quit;
// where the game cannot quit (a browser page, which would only stop) it does not ask. The
// key closes the front panel as its close button does: a panel left faded out below would
// stay on the stack unseen, the board running behind it, and take the next back key.
void UIManager::OnBackKey() {
  if (listPanel.empty()) {
    if (host::Device::canQuit()) OpenPanel(panelQuit);
    return;
  }
  if (listPanel.back() != resultPanel || !resultPanel) {
    RemovePopup();
    return;
  }
  listPanel.pop_back();
  HideWithCallback(resultPanel);
  host::Time::SetTimeScale(1);
  GameReady();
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
  EmptyStack();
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

void UIManager::OnButtonQuitGame() {
  if (!listPanel.empty()) listPanel.pop_back();
  host::Time::SetTimeScale(1);
  CancelInvoke();
  DataManager::SaveStore();
  host::Device::Quit();
}

void UIManager::ShowResult() {
  if (!resultPanel) return;
  resultPanel->node()->SendMessage("UpdateScores");
  resultPanel->node()->SetActive(true);
  resultPanel->node()->SendMessage("Win");
  SlideBottomMenu(kBottomMenuHiddenY);
}

void UIManager::HideResult() {
  const bool stacked =
      std::find(listPanel.begin(), listPanel.end(), resultPanel) != listPanel.end();
  EmptyStack();
  if (!stacked && resultPanel && resultPanel->node()->activeSelf()) HideWithCallback(resultPanel);
}

// A panel taken off the stack unseen would keep its node active, and opening it again (which
// activates the node) would then do nothing.
void UIManager::EmptyStack() {
  std::vector<BasePanel*> removed;
  removed.swap(listPanel);
  for (BasePanel* panel : removed)
    if (panel && panel->node()->activeSelf()) HideWithCallback(panel);
}

// The start screen shows the bottom menu, as at start-up; the win had slid it away.
void UIManager::GameReady() {
  UpdateGameCount();
  HideResult();
  if (startPanel) startPanel->node()->SetActive(true);
  if (MatchStatistics::instance) MatchStatistics::instance->StopTime();
  if (BoardManager::instance) BoardManager::instance->ReadyState();
  SlideBottomMenu(kBottomMenuShownY);
}

// On real time, so that the menu leaves while the result panel has paused the board instead
// of sliding away later, on the start screen; a new slide replaces one still running.
void UIManager::SlideBottomMenu(float y) {
  if (!rectBottomMenu) return;
  host::Tweens::KillTweensOf(rectBottomMenu);
  host::Tweens::AnchorPosY(rectBottomMenu, y, 1).SetUnscaled();
}

int UIManager::caculateBannerHeight(int screenHeight, float dpi) {
  // Halves round to the even neighbour.
  const int d = static_cast<int>(std::nearbyint(dpi / 160.0f));
  if (screenHeight <= 400 * d) return 32 * d;
  if (screenHeight <= 720 * d) return 50 * d;
  return 90 * d;
}

int UIManager::TopBarHeight(int screenHeight, float dpi) {
  const float inches = dpi > 0 ? static_cast<float>(screenHeight) / dpi : 0;
  if (inches > 4.5f) return 90;
  if (inches > 2.5f) return 50;
  return 32;
}

void UIManager::SizeTopBar() {
  const int height = host::Device::screenHeight();
  const float dpi = host::Device::dpi();
  const int banner = caculateBannerHeight(height, dpi);
  const int bar = TopBarHeight(height, dpi);
  if (rectTopBg)
    rectTopBg->SetSizeDelta({rectTopBg->sizeDelta().x, static_cast<float>(banner - bar)});
  if (rectTopBoard) {
    const host::Vec2 at = rectTopBoard->anchoredPosition();
    rectTopBoard->SetAnchoredPosition({at.x, static_cast<float>(bar - banner)});
  }
}

std::vector<host::Node*> UIManager::PanelNodes() const {
  std::vector<host::Node*> panels;
  auto add = [&panels](host::Node* n) {
    if (n && std::find(panels.begin(), panels.end(), n) == panels.end()) panels.push_back(n);
  };
  if (startPanel) add(startPanel->node());
  for (BasePanel* p : node()->GetComponentsInChildren<BasePanel>(true)) add(p->node());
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

// The board stays paused while a panel it shows again covers it.
void UIManager::RemovePopup() {
  if (listPanel.empty()) {
    host::Time::SetTimeScale(1);
    return;
  }
  BasePanel* top = listPanel.back();
  listPanel.pop_back();
  if (top) HideWithCallback(top);
  host::Time::SetTimeScale(listPanel.empty() ? 1 : 0);
  if (!listPanel.empty() && listPanel.back()) listPanel.back()->Show();
}

void UIManager::ClosePanel(BasePanel* panel) {
  if (!panel) return;
  if (!listPanel.empty() && listPanel.back() == panel) {
    RemovePopup();
    return;
  }
  if (std::find(listPanel.begin(), listPanel.end(), panel) != listPanel.end()) return;
  if (panel->node()->activeSelf()) HideWithCallback(panel);
}

void UIManager::OpenPanel(host::Node* panel) {
  if (!panel) return;
  if (panel->activeSelf()) {
    BasePanel* p = panel->GetComponent<BasePanel>();
    if (!p || std::find(listPanel.begin(), listPanel.end(), p) != listPanel.end()) return;
    host::Tweens::KillTweensOf(panel);
    panel->SetActive(false);
  }
  panel->SetActive(true);
}

void UIManager::CloseAllPanels() {
  while (!listPanel.empty()) RemovePopup();
}

void UIManager::hidePopup(BasePanel* panel) {
  if (panel) panel->node()->SetActive(false);
}

void UIManager::HideWithCallback(BasePanel* panel) {
  host::BehaviourRef<UIManager> self(this);
  panel->Hide([self](BasePanel* p) {
    if (auto* ui = self.get()) ui->hidePopup(p);
  });
}
