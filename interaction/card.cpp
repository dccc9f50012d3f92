#include "interaction/card.h"

#include "animation/animation_queue_controller.h"
#include "board/board_manager.h"
#include "board/constants.h"
#include "board/drop_zone.h"
#include "board/stock.h"
#include "board/tableau.h"
#include "board/waste.h"
#include "host/engine.h"
#include "host/resources.h"
#include "host/time.h"
#include "host/tween.h"
#include "settings/data_manager.h"

std::string Card::CardName(Enums::CardColor color, Enums::CardValue value) {
  return std::string(EnumName(color)) + "_" + std::string(EnumName(value));
}

// Hearts and spades look the same in both decks.
std::string Card::FrontSpritePath(Enums::CardColor color, Enums::CardValue value, bool fourColour) {
  const bool own =
      fourColour && (color == Enums::CardColor::clubs || color == Enums::CardColor::diamonds);
  return std::string(own ? kFourColourFolder : "Cards/") + std::string(EnumName(color)) + "/" +
         CardName(color, value);
}

void Card::Awake() {
  Draggable::Awake();
  Expose("ResetState", [this] { ResetState(); });
  Expose("RunOnReverseCallback", [this] { RunOnReverseCallback(); });
}

void Card::Start() {
  isRed_ = cardColor == Enums::CardColor::diamonds || cardColor == Enums::CardColor::hearts;
  cardImage = GetComponent<host::Image>();
  // A card made after the start-up applied the stored deck takes it here.
  if (const DataManager* data = host::FindObjectOfType<DataManager>(true);
      data && data->loadCompleted)
    fourColour_ = data->FourColour;
  LoadGraphics();
  ResetState();
}

void Card::LoadGraphics() {
  cardFrontSprite = host::Resources::LoadSprite(FrontSpritePath(cardColor, cardValue, fourColour_));
  if (cardImage) cardImage->sprite = cardFrontSprite;
  cardBackSprite = host::Resources::LoadSprite(kBackSpritePath);
}

void Card::SetFourColour(bool on) {
  if (on == fourColour_) return;
  fourColour_ = on;
  cardFrontSprite = host::Resources::LoadSprite(FrontSpritePath(cardColor, cardValue, on));
  if (cardImage && !_isReversed) cardImage->sprite = cardFrontSprite;
}

void Card::SetReversed(bool reversed) {
  _isReversed = reversed;
  if (cardImage) cardImage->sprite = reversed ? cardBackSprite : cardFrontSprite;
}

void Card::ResetState() {
  listDropZoneEnter.clear();
  node()->SetPivot(Constants::vectorHalf);
  node()->SetAnchorMax(Constants::vectorHalf);
  node()->SetAnchorMin(Constants::vectorHalf);
  SetReversed(true);
  lastGoodParametres.lastCardAbove = nullptr;
  KillAllAnimations();
  // A flip or a shake cut short leaves the card turned, mirrored or off its place.
  isShaking = false;
  node()->SetLocalEulerAngles({0, 0, 0});
  node()->SetLocalScale(Constants::vectorOne);
  node()->SetActive(false);
  node()->SetActive(true);
  previousParent = stock ? stock->node() : nullptr;
  if (canvasGroup) canvasGroup->blocksPointer = false;
  ResetActions();
  // A finger still dragging the card across a new deal moves it no further and drops nothing.
  canDrag = false;
  isOnDrag = false;
}

void Card::KillAllAnimations() {
  host::Tweens::KillTweensOf(node());
}

void Card::ResetActions() {
  OnAnimationFinishCB = nullptr;
  OnReverseAnimationFinishCB = nullptr;
}

void Card::RotateCard(float time) {
  ResetCardPositionAndRotation();
  host::BehaviourRef<Card> self(this);
  host::Tweens::RotateTo(node(), {0, 90, 0}, time).OnComplete([self] {
    if (auto* c = self.get()) c->FlipCard();
  });
  host::Tweens::RotateTo(node(), {0, 180, 0}, time).SetDelay(time).OnComplete([self] {
    if (auto* c = self.get()) c->FinishFlipCardAnim();
  });
}

void Card::FlipCard() {
  SetReversed(!_isReversed);
  node()->SetLocalScale({-1, 1, 1});
}

void Card::FinishFlipCardAnim() {
  ResetCardPositionAndRotation();
  Invoke("RunOnReverseCallback", host::Time::deltaTime());
}

void Card::RunOnReverseCallback() {
  if (!OnReverseAnimationFinishCB) return;
  Action cb = std::move(OnReverseAnimationFinishCB);
  OnReverseAnimationFinishCB = nullptr;
  cb();
}

void Card::ResetCardPositionAndRotation() {
  node()->SetLocalScale(Constants::vectorOne);
  node()->SetLocalEulerAngles({0, 0, 0});
  if (canvasGroup) canvasGroup->blocksPointer = !_isReversed;
  SetLastGoodParametres();
}

void Card::BackCardToParent() {
  StopCardAnim();
  ResetCardPositionAndRotation();
  Draggable::BackCardToParent();
}

void Card::OnBeginDragHandler(host::PointerEventData* e) {
  // A finger's drag is the one input that does not wait: refused here, its gesture stays
  // refused until the release (see AnimationQueueController).
  if (e && !MayBeDraggedByFinger()) return;
  host::Node* parent = node()->parent();
  if (!parent || !(parent->GetComponent<DropZone>() || parent->GetComponent<Card>())) {
    canDrag = false;
    return;
  }
  if (IsDropzoneChildAndLocked()) return;
  TryStopParentAnimation();
  StopCardAnim();
  ParentCardsBelow();
  Draggable::OnBeginDragHandler(e);
}

// Only on a settled board, and only a card that lies in a pile: a card carried by a flying
// run, or by the finger itself, is no card a drag may start on.
bool Card::MayBeDraggedByFinger() const {
  if (!animationQueueController || !animationQueueController->AdmitsDrag()) return false;
  for (const host::Node* n = node()->parent(); n; n = n->parent()) {
    if (n == draggableParent) return false;
    if (n->GetComponent<DropZone>()) return true;
  }
  return false;
}

bool Card::IsDropzoneChildAndLocked() {
  host::Node* parent = node()->parent();
  if (parent && parent->GetComponent<DropZone>() && animationQueueController &&
      animationQueueController->IsCurrentActionUndoOrGetCard()) {
    canDrag = false;
    return true;
  }
  return false;
}

bool Card::TryStopParentAnimation() {
  host::Node* parent = node()->parent();
  auto* below = parent ? parent->GetComponent<Card>() : nullptr;
  return below && below->StopCardAnim();
}

bool Card::ItIsTopWasteCard() const {
  host::Node* parent = node()->parent();
  return parent && node()->GetSiblingIndex() + 1 == parent->childCount();
}

bool Card::CheckIfCardHasProperParent() const {
  host::Node* parent = node()->parent();
  if (!parent) return false;
  return (parent->GetComponent<Waste>() && ItIsTopWasteCard()) || parent->GetComponent<Tableau>();
}

void Card::OnPointerClick(host::PointerEventData&) {
  if (!CheckIfCardHasProperParent() && !TryStopParentAnimation()) return;
  if (!animationQueueController) return;
  host::BehaviourRef<Card> self(this);
  animationQueueController->AddActionToQueue({"ClickOnCard", [self] {
                                                if (auto* c = self.get()) c->ClickOnCard();
                                              }});
}

// A tap waits its turn; by then an undo may have turned the card face down again, and a
// face-down card is never moved (the design checked only its pile).
void Card::ClickOnCard() {
  if (!CheckIfCardHasProperParent() || _isReversed) {
    animationQueueController->CastNextAnimation();
    return;
  }
  if (BoardManager::instance && BoardManager::instance->TryAutoFitCard(this)) return;
  // The shake carries the cards lying on this one; the operation ends when it does.
  ShakeCardAnim();
}
