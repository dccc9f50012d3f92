#include "board/drop_zone.h"

#include "board/constants.h"
#include "board/tableau_fan.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/resources.h"
#include "interaction/card.h"
#include "settings/sound_manager.h"
#include "ui/behaviour_settings.h"

namespace {

bool IsRefusedDrag(const Card* card) {
  return card && !card->isOnDrag;
}

}  // namespace

Card* DraggedCard(const host::PointerEventData& eventData) {
  return eventData.pointerDrag ? eventData.pointerDrag->GetComponent<Card>() : nullptr;
}

void DropZone::Awake() {
  layoutGroup = GetComponent<host::LayoutGroup>();
  canvasGroup = GetComponent<host::FadeGroup>();
  Expose("LockZone", [this](const host::MessageArg& arg) { LockZone(host::ArgOr(arg, 0.0f)); });
  Expose("UnlockZone", [this] { UnlockZone(); });
  Expose("RefreshZone", [this] { RefreshZone(); });
  Expose("ActivateExtraZone", [this] { ActivateExtraZone(); });
  Expose("DeactivateExtraZone", [this] { DeactivateExtraZone(); });
}

// The engine reports a drop for every drag gesture, also one whose card refused to be
// lifted (during a stock turn or an undo); such a card is elsewhere and must not be judged.
void DropZone::OnDrop(host::PointerEventData& eventData) {
  Card* card = DraggedCard(eventData);
  if (IsRefusedDrag(card)) return;
  OnDrop(card);
}

void DropZone::OnRuleDrop(host::PointerEventData& eventData) {
  Card* card = DraggedCard(eventData);
  if (IsRefusedDrag(card)) return;
  node()->Root()->BroadcastMessage("DeactivateExtraZone");
  OnDrop(card);
}

void DropZone::OnDrop(Card* card) {
  if (!card) return;
  card->parentToReturnTo = node();
  card->offsetToMove = CalculatePosition(card->size.y, 1 + card->node()->childCount());
}

bool DropZone::IsCardPutBack(const Card* card) const {
  return card->previousParent.get() == node();
}

Card* DropZone::LastCard() const {
  const int n = node()->childCount();
  return n == 0 ? nullptr : node()->GetChild(n - 1)->GetComponent<Card>();
}

float DropZone::CalculateSpacing() const {
  if (dynamic_cast<TableauFan*>(layoutGroup)) return Constants::TABLEAU_SPACING;
  if (auto* v = dynamic_cast<host::VerticalLayout*>(layoutGroup)) return v->spacing;
  if (auto* h = dynamic_cast<host::HorizontalLayout*>(layoutGroup)) return h->spacing;
  if (auto* g = dynamic_cast<host::GridLayout*>(layoutGroup)) return g->spacing.y;
  return 0;
}

host::Vec3 DropZone::CalculatePosition(float height, int cards) const {
  if (auto* fan = dynamic_cast<const TableauFan*>(layoutGroup))
    return {0, -fan->LandingOffset(cards) * ScaleFactor(), 0};
  const int n = node()->childCount();
  if (n == 0) return {0, 0, 0};
  const host::Vec3 top = node()->GetChild(n - 1)->position();
  const float step = (CalculateSpacing() + height) * ScaleFactor();
  return top - host::Vec3{0, step, 0} - node()->position();
}

void DropZone::AssignNewChild(host::Node* child) {
  if (auto* s = Sounds()) s->PlayDropCardSound();
  child->SetParent(node(), true);
  if (auto* card = child->GetComponent<Card>()) card->listDropZoneEnter.push_back(dropzoneType);
}

void DropZone::LockZone(float unlockTime) {
  if (canvasGroup) canvasGroup->blocksPointer = false;
  CancelInvoke("UnlockZone");
  Invoke("UnlockZone", unlockTime);
}

void DropZone::UnlockZone() {
  if (canvasGroup) canvasGroup->blocksPointer = true;
}

void DropZone::RefreshZone() {
  if (!layoutGroup) return;
  layoutGroup->SetEnabled(false);
  layoutGroup->SetEnabled(true);
}

void DropZone::ActivateExtraZone() {
  const int n = node()->childCount();
  const host::Node* anchor = n == 0 ? node() : node()->GetChild(n - 1);
  const host::Vec3 at =
      anchor->position() + host::Vec3{0, CalculateSpacing() * ScaleFactor() / 2, 0};
  const host::Template helper = host::Resources::LoadTemplate("RaycastHelper");
  if (!helper) return;
  raycastHelper = host::Instantiate(helper, at, node());
}

void DropZone::DeactivateExtraZone() {
  host::Node* helper = raycastHelper.get();
  raycastHelper = {};
  if (!helper) return;
  helper->SetParent(nullptr, true);
  host::Node::Destroy(helper);
}
