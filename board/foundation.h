#pragma once
#include "board/drop_zone.h"
#include "host/fade_group.h"

class Foundation : public DropZone {
 public:
  Foundation() { dropzoneType = kDropZoneType::Foundation; }
  host::FadeGroup* cgHighlight = nullptr;

  void OnDrop(host::PointerEventData& eventData) override { OnRuleDrop(eventData); }
  void OnDrop(Card* card) override;
  void AssignNewChild(host::Node* child) override;

  bool TryPutDroppedCardOnEmptyStack(Card* card) const;
  bool TryPutDroppedCardOnLastCard(Card* card) const;
  int CalculatePoints(Card* card) const;
  bool IsFromAnotherFoundation(const Card* card) const;
  bool CheckIsFoundationComplete();

 protected:
  void Awake() override;

 private:
  host::Routine coHighlight();
};
