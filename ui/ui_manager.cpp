#include "ui/ui_manager.h"

#include "animation/animation_queue_controller.h"
#include "board/board_manager.h"
#include "host/engine.h"
#include "host/tween.h"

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
  playCount = 0;
  if (startPanel) startPanel->SetActive(true);
}

// Interstitials are counted here once ads exist; until then the count only grows.
void UIManager::UpdateGameCount() {
  playCount += 1;
}

void UIManager::ResetGameState() {
  StopCoroutine("coResetGameState");
  StartCoroutine("coResetGameState");
}

host::Routine UIManager::coResetGameState() {
  co_await host::WaitForSeconds{0.5f};
  node()->BroadcastMessage("ResetState");
  if (animationQueueController) animationQueueController->ResetState();
  SlideBottomMenu(kBottomMenuShownY);
}

void UIManager::OnButtonStartGame() {
  if (BoardManager::instance) BoardManager::instance->NewGame();
  SlideBottomMenu(kBottomMenuShownY);
}

void UIManager::SlideBottomMenu(float y) {
  if (rectBottomMenu) host::Tweens::AnchorPosY(rectBottomMenu, y, 1);
}

std::vector<host::Node*> UIManager::PanelNodes() const {
  std::vector<host::Node*> panels{startPanel};
  if (BoardManager::instance) panels.push_back(BoardManager::instance->noMoreMovesPopup);
  return panels;
}
