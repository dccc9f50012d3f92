#include "board/stock.h"

#include "animation/animation_queue_controller.h"
#include "board/constants.h"
#include "board/waste.h"
#include "host/engine.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"
#include "settings/sound_manager.h"
#include "undo/save_manager.h"

namespace {

bool IsDraw3() {
  return MatchStatistics::instance && MatchStatistics::instance->isDraw3;
}
bool IsVegas() {
  return MatchStatistics::instance && MatchStatistics::instance->IsVegasGame();
}

}  // namespace

void Stock::Awake() {
  Expose("ResetState", [this] { ResetState(); });
}

void Stock::Start() {
  waste = host::FindObjectOfType<Waste>();
  stockImage = GetComponent<host::Image>();
  animationQueueController = host::FindObjectOfType<AnimationQueueController>();
  stockGraphics = node()->parent() ? node()->parent()->FindChild("Graphics") : nullptr;
  wasteOrderList.clear();
  undoHolder = host::Engine::Current().FindWithTag("UndoHolder");
  refreshImage = host::Engine::Current().Find("ResetStock", false);
  ResetState();
}

// A turn or a recycle cut short by a new game must leave nothing for the next game's first
// turn: a stale recycle order would move dealt cards to the ends of their piles.
void Stock::ResetState() {
  StopAwaitingWasteRefresh();
  noOfAnimations = 0;
  sortStock = false;
  wasteOrderList.clear();
  RefreshStockState(true, true);
  ResetStockLimit();
}

void Stock::ResetStockLimit() {
  stockLimit = IsDraw3() ? 3 : 1;
}

void Stock::OnPointerClick(host::PointerEventData&) {
  if (!animationQueueController) return;
  host::BehaviourRef<Stock> self(this);
  animationQueueController->AddActionToQueue({"GetCard", [self] {
                                                if (auto* s = self.get()) s->GetCard();
                                              }});
}

void Stock::GetCard() {
  const int n = IsDraw3() ? 3 : 1;
  host::BehaviourRef<Stock> self(this);
  auto finish = [self] {
    if (auto* s = self.get()) s->FinishReturnWasteAnimation();
  };
  AwaitWasteRefresh();
  noOfAnimations = 1;
  if (SaveManager::instance) SaveManager::instance->Save();
  if (auto* stats = MatchStatistics::instance) stats->CountMove();
  int taken = 0;
  while (node()->childCount() > 0) {
    if (node()->childCount() == 1) RefreshStockState(false, true);
    if (animationQueueController)
      animationQueueController->SetAnimationStatus(AnimationStatus::inProgress);
    if (auto* s = Sounds()) s->PlaySound(s->pickCardSound, false);
    host::Node* next = node()->GetChild(0);
    drawnCards_.push_back(next);
    next->SetParent(undoHolder, true);
    if (auto* card = next->GetComponent<Card>()) {
      card->SetReturnPoint(waste ? waste->node() : nullptr, {0, 0, 0});
      card->RegisterOnReverseAnimationFinishCB(finish);
      noOfAnimations += 1;
      card->RotateCard(Constants::STOCK_ANIM_TIME);
      card->RegisterOnAnimationFinishCB(finish);
      noOfAnimations += 1;
      card->MoveCard(Constants::MOVE_ANIM_TIME);
    }
    if (++taken == n) break;
  }
  if (taken == 0) ReturnCardsFromWasteToStock();
}

void Stock::ReturnCardsFromWasteToStock() {
  // A recycle settles without the waste.
  StopAwaitingWasteRefresh();
  stockLimit -= 1;
  if (auto* stats = MatchStatistics::instance) stats->setMoves(stats->moves() - 1);
  if (IsVegas() && stockLimit <= 0) {
    stockLimit = 0;
    RefreshStockState(false, true);
    if (SaveManager::instance) SaveManager::instance->RemoveLastSave();
    if (animationQueueController) animationQueueController->CastNextAnimation();
    return;
  }
  host::Node* wasteNode = waste ? waste->node() : nullptr;
  const int m = wasteNode ? wasteNode->childCount() : 0;
  wasteOrderList.clear();
  if (m == 0) {
    if (animationQueueController) animationQueueController->CastNextAnimation();
    RefreshStockState(false, true);
    if (SaveManager::instance) SaveManager::instance->RemoveLastSave();
    return;
  }
  if (auto* s = Sounds()) s->PlaySound(s->pickCardSound, false);
  noOfAnimations = static_cast<float>(m);
  if (animationQueueController)
    animationQueueController->SetAnimationStatus(AnimationStatus::inProgress);
  sortStock = true;
  host::BehaviourRef<Stock> self(this);
  auto finish = [self] {
    if (auto* s = self.get()) s->FinishReturnWasteAnimation();
  };
  for (int i = 0; i < m; ++i) {
    host::Node* oldest = wasteNode->GetChild(0);
    wasteOrderList.push_back(oldest);
    oldest->SetParent(node()->parent(), true);
    auto* card = oldest->GetComponent<Card>();
    if (!card) continue;
    card->SetReturnPoint(node(), {0, 0, 0});
    card->RegisterOnReverseAnimationFinishCB(finish);
    noOfAnimations += 1;
    card->RotateCard(Constants::STOCK_ANIM_TIME);
    card->RegisterOnAnimationFinishCB(finish);
    card->MoveCard(Constants::MOVE_ANIM_TIME);
  }
}

// The design counts the first waste refresh after a draw, whatever caused it, and leaves the
// callback registered after the turn; a card leaving the waste during the turn then either
// cleared it (the turn never ended) or a later refresh ran it again (ending another
// operation). The turn counts only the refresh that follows the landing of its own cards,
// once.
void Stock::AwaitWasteRefresh() {
  drawnCards_.clear();
  awaitingWasteRefresh_ = true;
  if (!waste) return;
  host::BehaviourRef<Stock> self(this);
  waste->RegisterOnRefreshWasteAction([self] {
    if (auto* s = self.get()) s->OnWasteRefreshed();
  });
}

void Stock::StopAwaitingWasteRefresh() {
  if (awaitingWasteRefresh_ && waste) waste->RegisterOnRefreshWasteAction(nullptr);
  awaitingWasteRefresh_ = false;
  drawnCards_.clear();
}

void Stock::OnWasteRefreshed() {
  if (!awaitingWasteRefresh_ || !waste) return;
  for (const host::NodeRef& card : drawnCards_)
    if (card.get() && card.get()->parent() != waste->node()) return;  // still on its way
  StopAwaitingWasteRefresh();
  FinishReturnWasteAnimation();
}

void Stock::FinishReturnWasteAnimation() {
  noOfAnimations -= 1;
  if (noOfAnimations > 0) return;
  RefreshStockState(false, true);
  if (sortStock) RestoreGoodStockOrder();
  if (animationQueueController) animationQueueController->CastNextAnimation();
}

void Stock::RestoreGoodStockOrder() {
  sortStock = false;
  for (host::Node* card : wasteOrderList) {
    card->SetAsLastSibling();
    ResetStockCardsPos();
  }
}

void Stock::ResetStockCardsPos() {
  for (host::Node* child : node()->Children()) child->SetLocalPosition({0, 0, 0});
}

void Stock::RefreshStockState(bool state, bool shouldRefreshImage) {
  if (state != stockState_) {
    stockState_ = state;
    state ? ShowStock() : HideStock();
  }
  if (node()->childCount() == 0) {
    HideStock();
    stockState_ = false;
  }
  if (shouldRefreshImage) RefreshStockRefreshImage();
}

void Stock::RefreshStockRefreshImage() {
  if (!refreshImage) return;
  bool active = !stockState_ && (!IsVegas() || stockLimit > 1);
  const bool wasteEmpty = !waste || waste->node()->childCount() == 0;
  if (node()->childCount() == 0 && wasteEmpty) active = false;
  refreshImage->SetActive(active);
}

void Stock::SetStockImageAlpha(float alpha) {
  if (stockImage) stockImage->color = {1, 1, 1, alpha};
}

void Stock::ShowStock() {
  SetStockImageAlpha(1);
}
void Stock::HideStock() {
  SetStockImageAlpha(0);
}

bool Stock::IsStockEmpty() const {
  return node()->childCount() == 0;
}

void Stock::RefreshStockSize() {
  if (!layoutElement) layoutElement = GetComponent<host::LayoutElement>();
  if (!layoutElement) return;
  node()->SetSizeDelta({layoutElement->minWidth, layoutElement->minHeight});
  node()->SetLocalPosition({0, 0, 0});
}
