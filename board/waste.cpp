#include "board/waste.h"

#include "animation/actions_manager.h"
#include "board/constants.h"
#include "host/time.h"
#include "interaction/card.h"

void Waste::Awake() {
  DropZone::Awake();
  Expose("Refresh", [this] { Refresh(); });
  Expose("RefreshCardsPos", [this] { RefreshCardsPos(); });
}

void Waste::AssignNewChild(host::Node* child) {
  DropZone::AssignNewChild(child);
  RefreshChildren();
}

void Waste::RefreshChildren() {
  if (IsInvoking("Refresh")) CancelInvoke("Refresh");
  Invoke("Refresh", host::Time::fixedDeltaTime());
}

void Waste::Refresh() {
  CancelInvoke("RefreshCardsPos");
  CleanChildrenFromRaycastHelpers();
  const auto cards = node()->Children();
  const int c = static_cast<int>(cards.size());
  for (int i = 0; i < c; ++i) {
    cards[i]->SendMessage("UnlockCard", false);
    if (i == c - 1) cards[i]->SendMessage("UnlockCard", true);
  }
  PlaceFan();
  Invoke("RefreshCardsPos", host::Time::deltaTime() + 0.0625f);
}

void Waste::PlaceFan() {
  const auto cards = node()->Children();
  const int c = static_cast<int>(cards.size());
  for (int i = 0; i < c; ++i) {
    const int k = std::min(c - 1 - i, 2);
    MoveOnPosition(cards[i], -(Constants::vectorRight * (static_cast<float>(k) * offset)));
  }
}

// Only the resting cards move: a card on its way here lands in the new fan at its refresh.
void Waste::FanBy(float step) {
  if (step == offset) return;
  offset = step;
  PlaceFan();
}

void Waste::RefreshCardsPos() {
  for (host::Node* child : node()->Children())
    if (auto* card = child->GetComponent<Card>()) card->SetLastGoodParametres();
  // A copy: the callback may end the stock turn and start the next, which registers anew.
  const std::function<void()> callback = OnRefreshWaste;
  ActionsManager::RunAction(callback);
}

void Waste::CleanChildrenFromRaycastHelpers() {
  std::vector<host::Node*> helpers;
  for (host::Node* child : node()->Children())
    if (!CheckIfItIsValidChild(child)) helpers.push_back(child);
  for (host::Node* helper : helpers) {
    helper->SetParent(nullptr, true);
    host::Node::Destroy(helper);
  }
}

bool Waste::CheckIfItIsValidChild(host::Node* child) const {
  return child->tag() != "RaycastHelper";
}

void Waste::MoveOnPosition(host::Node* child, host::Vec3 pos) {
  child->SetLocalPosition(pos);
}

bool Waste::IsWasteEmpty() const {
  return node()->childCount() == 0;
}
