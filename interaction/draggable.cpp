#include "interaction/draggable.h"

#include "animation/animation_queue_controller.h"
#include "board/board_manager.h"
#include "board/constants.h"
#include "board/drop_zone.h"
#include "board/stock.h"
#include "board/tableau.h"
#include "board/tableau_fan.h"
#include "board/waste.h"
#include "host/engine.h"
#include "host/input.h"
#include "host/layout_element.h"
#include "host/time.h"
#include "interaction/card.h"
#include "interaction/drop_tolerance.h"
#include "scoring/match_statistics.h"
#include "settings/sound_manager.h"
#include "ui/behaviour_settings.h"
#include "undo/save_manager.h"

namespace {

// The queue's FinishCardMoving as a card callback that outlives nothing it touches.
std::function<void()> FinishCardMovingOf(AnimationQueueController* queue) {
  host::BehaviourRef<AnimationQueueController> ref(queue);
  return [ref] {
    if (auto* q = ref.get()) q->FinishCardMoving();
  };
}

void SaveSnapshot() {
  if (SaveManager::instance) SaveManager::instance->Save();
}

}  // namespace

void Draggable::Awake() {
  children.clear();
  draggableParent = host::Engine::Current().FindWithTag("UndoHolder");
  canvasGroup = GetComponent<host::FadeGroup>();
  if (auto* element = GetComponent<host::LayoutElement>())
    size = {element->minWidth, element->minHeight};
  stock = host::FindObjectOfType<Stock>();
  animationQueueController = host::FindObjectOfType<AnimationQueueController>();
  lastGoodParametres = Parametres{};
  host::BehaviourRef<Draggable> self(this);
  pauseCallback_ = std::make_shared<std::function<void()>>([self] {
    if (auto* d = self.get()) d->ForceStopDrag();
  });
  ApplicationPauseWatcher::RegisterOnAppPauseCB(pauseCallback_);

  Expose("SetLastGoodParametres", [this] { SetLastGoodParametres(); });
  Expose("UnlockCard", [this](const host::MessageArg& arg) { UnlockCard(host::ArgOr(arg, true)); });
  Expose("RefreshThisZone", [this] { RefreshThisZone(); });
}

// The design never unregisters; a card that is gone must not be reached by a later pause.
void Draggable::OnDestroy() {
  ApplicationPauseWatcher::UnregisterOnAppPauseCB(pauseCallback_);
}

bool Draggable::CanDrag() {
  host::Node* parent = node()->parent();
  previousParent = parent;
  canDrag = parent && parent->GetComponent<DropZone>();
  return canDrag;
}

void Draggable::OnBeginDragHandler(host::PointerEventData* e) {
  if (!CanDrag()) return;
  if (auto* s = Sounds()) s->PlayPickCardSound();
  host::Node* from = previousParent.get();
  parentToReturnTo = from;
  offsetToMove = node()->position() - from->position();
  node()->SetParent(draggableParent, true);
  if (e) {
    isOnDrag = true;
    GrowCard();
    PrepareDropZones();
  }
  UnlockCard(false);
  screenPoint = node()->position().xy();
  if (e) offset = screenPoint - e->pressPosition;
  SaveSnapshot();
}

void Draggable::OnDrag(host::PointerEventData& e) {
  if (!isOnDrag) return;
  const host::Vec3 world = host::Camera::ScreenToWorldPoint(e.position);
  node()->SetPosition({world.x, world.y, 0});
}

// A card is released once per lift. Its flight, wherever it goes, holds the board until it
// has landed (the design counted only a flight back): a legal drop still in the air must not
// let a tap or another drop judge the pile it is flying to.
void Draggable::OnEndDragHandler(host::PointerEventData* e) {
  if (!canDrag) return;
  canDrag = false;
  isOnDrag = false;
  ShrinkCard();
  DestroyDropZones();
  // Released beside the piles, not over one: a pile it overlaps may take it (judged once the
  // extra drop areas have left the piles, as a drop over a pile is).
  if (auto* card = dynamic_cast<Card*>(this); card && e && !e->dropHandler)
    TryDropOnOverlappingZone(*card);
  MoveCard(Constants::MOVE_ANIM_TIME);
  CountFlightOnTheQueue();
  CheckLastCardOfPreviousStack();
}

void Draggable::CountFlightOnTheQueue() {
  if (!animationQueueController || !node()->activeSelf()) return;
  animationQueueController->AddMovingCard();
  OnAnimationFinishCB = FinishCardMovingOf(animationQueueController);
}

void Draggable::ForceStopDrag() {
  if (isOnDrag) OnEndDragHandler(nullptr);
}

void Draggable::SetReturnPoint(host::Node* parentToReturn, host::Vec3 offsetFromParent) {
  parentToReturnTo = parentToReturn;
  offsetToMove = offsetFromParent;
}

void Draggable::GrowCard() {
  host::Tweens::ScaleTo(node(), Constants::vectorZoom, Constants::CARD_SIZE_ANIM_SPEED);
}

void Draggable::ShrinkCard() {
  host::Tweens::ScaleTo(node(), Constants::vectorOne, Constants::CARD_SIZE_ANIM_SPEED);
}

void Draggable::BroadcastFromRoot(const char* message) {
  node()->Root()->BroadcastMessage(message);
}
void Draggable::PrepareDropZones() {
  BroadcastFromRoot("ActivateExtraZone");
}
void Draggable::DestroyDropZones() {
  BroadcastFromRoot("DeactivateExtraZone");
}

void Draggable::CheckLastCardOfPreviousStack() {
  host::Node* from = previousParent.get();
  if (from == parentToReturnTo.get()) {
    if (SaveManager::instance) SaveManager::instance->RemoveLastSave();
    return;
  }
  lastGoodParametres.lastCardAbove = nullptr;
  if (!from || !from->GetComponent<Tableau>() || from->childCount() == 0) return;
  Card* top = from->GetChild(from->childCount() - 1)->GetComponent<Card>();
  if (!top) return;
  if (!top->isReversed()) {
    lastGoodParametres.lastCardAbove = top;
    return;
  }
  if (animationQueueController) {
    animationQueueController->AddMovingCard();
    top->OnReverseAnimationFinishCB = FinishCardMovingOf(animationQueueController);
  }
  top->RotateCard(Constants::STOCK_ANIM_TIME);
  if (MatchStatistics::instance)
    MatchStatistics::instance->AddScore(Constants::TURN_OVER_CARD_POINTS);
  if (auto* s = Sounds()) s->PlayReverseCardSound();
}

void Draggable::MoveCard(float time) {
  host::Node* to = parentToReturnTo.get();
  if (!to) return;
  MoveCard(time, to);
}

void Draggable::MoveCard(float time, host::Node* destination) {
  if (!node()->activeSelf() || !destination) return;
  StopCardAnim();
  UnlockCard(true);
  if (host::Node* to = parentToReturnTo.get()) to->SendMessage("LockZone", time * 0.9f);
  StartFlight(destination, time);
  RefreshIfPreviousParentIsWaste();
}

void Draggable::StartFlight(host::Node* destination, float time) {
  host::BehaviourRef<Draggable> self(this);
  const host::Vec3 target = destination->position() + offsetToMove;
  host::Tweens::MoveWorld(node(), target, time, destination).OnComplete([self] {
    if (auto* d = self.get()) d->FinishCardAnim();
  });
}

void Draggable::RefreshIfPreviousParentIsWaste() {
  host::Node* from = previousParent.get();
  if (!from || from == parentToReturnTo.get()) return;
  auto* waste = from->GetComponent<Waste>();
  if (!waste) return;
  // A stock turn still waiting for the waste keeps its callback (see Stock).
  if (!stock || !stock->IsAwaitingWasteRefresh()) waste->RegisterOnRefreshWasteAction(nullptr);
  waste->RefreshChildren();
  if (stock) stock->RefreshStockRefreshImage();
}

void Draggable::FinishCardAnim() {
  SetNewParent();
  CheckIfParentIsStock(node()->parent());
  UnleashChildren();
  UnlockCard(!_isReversed);
  Invoke("RefreshThisZone", host::Time::deltaTime());
}

void Draggable::SetNewParent() {
  host::Node* to = parentToReturnTo.get();
  if (!to) return;
  if (auto* zone = to->GetComponent<DropZone>()) {
    zone->AssignNewChild(node());
    return;
  }
  node()->SetParent(to, true);
}

void Draggable::CheckIfParentIsStock(host::Node* newParent) {
  if (!newParent || !newParent->GetComponent<Stock>()) return;
  node()->SetAsFirstSibling();
  SetReversed(true);
}

void Draggable::UnleashChildren() {
  children = node()->Children();
  for (host::Node* child : children) {
    child->SetParent(node()->parent(), true);
    child->SendMessage("SetLastGoodParametres");
  }
}

void Draggable::RefreshThisZone() {
  if (BoardManager::instance) BoardManager::instance->CheckIfGameCanBeAutocomplete();
  if (host::Node* parent = node()->parent()) parent->SendMessage("RefreshZone");
  SetLastGoodParametres();
  if (OnAnimationFinishCB) {
    Action cb = std::move(OnAnimationFinishCB);
    OnAnimationFinishCB = nullptr;
    cb();
  }
}

void Draggable::ParentCardsBelow() {
  host::Node* parent = node()->parent();
  siblings.clear();
  if (!parent) return;
  // The lifted cards keep the spacing their pile gave them.
  const TableauFan* fan = FanOf(parent);
  carryStep = fan ? fan->UpStep() : BehaviourSettings::CalculateCardsOffset(size.y);
  const auto all = parent->Children();
  for (size_t i = static_cast<size_t>(node()->GetSiblingIndex()) + 1; i < all.size(); ++i)
    siblings.push_back(all[i]);
  for (host::Node* sibling : siblings) {
    auto* card = sibling->GetComponent<Draggable>();
    if (!card) continue;
    sibling->SetParent(node(), true);
    card->StopCardAnim();
  }
  ReorderChildPos();
}

void Draggable::ReorderChildPos() {
  const auto carried = node()->Children();
  for (size_t i = 0; i < carried.size(); ++i) {
    auto* card = carried[i]->GetComponent<Draggable>();
    if (!card) continue;
    carried[i]->SetLocalPosition({0, -static_cast<float>(i + 1) * carryStep, 0});
  }
}

void Draggable::SetLastGoodParametres() {
  host::Node* parent = node()->parent();
  if (!parent || !(parent->GetComponent<DropZone>() || parent->GetComponent<Stock>())) return;
  lastGoodParametres.isReverse = _isReversed;
  lastGoodParametres.lastChildOrder = node()->GetSiblingIndex();
  lastGoodParametres.lastParent = parent;
  lastGoodParametres.lastPosition = node()->localPosition();
}

void Draggable::UnlockCard(bool state) {
  if (canvasGroup) canvasGroup->blocksPointer = state;
}

// A shake moves the cards lying on the card, so it is counted on the queue like a flight:
// one count per shake, released when the shake ends, however it ends.
void Draggable::ShakeCardAnim() {
  if (isShaking) {
    isShaking = false;
    KillTween();
    RestorePosition();
  } else if (animationQueueController) {
    animationQueueController->AddMovingCard();
  }
  isShaking = true;
  ParentCardsBelow();
  host::BehaviourRef<Draggable> self(this);
  host::Tweens::ShakePosition(node(), 0.1f, {20, 0, 0}, 16, 0, false, true).OnComplete([self] {
    if (auto* d = self.get()) d->FinishShakingAnim();
  });
  if (auto* s = Sounds()) s->PlayErrorSound();
}

void Draggable::FinishShakingAnim() {
  if (!isShaking) return;
  isShaking = false;
  UnleashChildren();
  RestorePosition();
  if (animationQueueController) animationQueueController->FinishCardMoving();
}

// The tween goes first: ending the shake can start the next operation, which may move this
// very card.
bool Draggable::StopCardAnim() {
  if (!isShaking) return false;
  KillTween();
  FinishShakingAnim();
  return true;
}

void Draggable::TryStopCardAnim(Draggable* d) {
  if (d != this) StopCardAnim();
}

void Draggable::ForceStopShakingAnim() {
  const bool wasShaking = isShaking;
  isShaking = false;
  KillTween();
  RestorePosition();
  if (wasShaking && animationQueueController) animationQueueController->FinishCardMoving();
}

void Draggable::KillTween() {
  host::Tweens::KillTweensOf(node());
}

void Draggable::RestorePosition() {
  host::Node* parent = node()->parent();
  if (!parent) return;
  if (parent->GetComponent<Waste>()) {
    if (node()->GetSiblingIndex() + 1 == parent->childCount()) node()->SetLocalPosition({0, 0, 0});
    return;
  }
  if (const TableauFan* fan = FanOf(parent))
    node()->SetLocalPosition(fan->LocalPositionOf(node()->GetSiblingIndex()));
  else if (parent->GetComponent<DropZone>())
    node()->SetLocalPosition(GetLocalPosition(node()->GetSiblingIndex(), size.y));
}

void Draggable::BackCardToParent() {
  UnleashChildren();
  UnlockCard(!_isReversed);
  SetNewParent();
}

// The release counts the flight on the queue.
void Draggable::StartAutoFit() {
  OnEndDragHandler(nullptr);
  if (animationQueueController)
    animationQueueController->SetAnimationStatus(AnimationStatus::inProgress);
}

host::Vec3 Draggable::GetLocalPosition(int cardOrder, float cardHeight) {
  return {0, -cardOrder * BehaviourSettings::CalculateCardsOffset(cardHeight), 0};
}

bool Draggable::IsWasteParented() const {
  return node()->parent() && node()->parent()->GetComponent<Waste>();
}

bool Draggable::IsDropZoneParented() const {
  return node()->parent() && node()->parent()->GetComponent<DropZone>();
}
