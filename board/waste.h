#pragma once
// The waste: refuses every drop, fans its three newest cards and lets only the top one be
// touched.

#include <functional>

#include "board/drop_zone.h"

class Waste : public DropZone {
 public:
  float offset = 42;
  std::function<void()> OnRefreshWaste;

  void OnDrop(host::PointerEventData&) override {}
  void OnDrop(Card*) override {}
  void AssignNewChild(host::Node* child) override;

  void RefreshChildren();
  void Refresh();
  void RefreshCardsPos();
  void RegisterOnRefreshWasteAction(std::function<void()> cb) { OnRefreshWaste = std::move(cb); }
  void CleanChildrenFromRaycastHelpers();
  bool CheckIfItIsValidChild(host::Node* child) const;
  void MoveOnPosition(host::Node* child, host::Vec3 pos);
  bool IsWasteEmpty() const;
  // Puts the cards at their places in the fan, each card `offset` left of the one above it
  // (right, when the offset is negative).
  void PlaceFan();
  // The fan's step changed (the top row mirrored): the cards take their new places at once.
  void FanBy(float step);

 protected:
  void Awake() override;
};
