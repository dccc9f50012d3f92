#pragma once
#include "board/drop_zone.h"

class Tableau : public DropZone {
 public:
  Tableau() { dropzoneType = kDropZoneType::Tableau; }
  void OnDrop(host::PointerEventData& eventData) override { OnRuleDrop(eventData); }
  void OnDrop(Card* card) override;

  bool TryPutDroppedCardOnEmptyStack(Card* card) const;
  bool TryPutDroppedCardOnLastCard(Card* card) const;
  int CalculatePoints(Card* card) const;
  bool CheckIfTableauHasAllCardExposed() const;
};
