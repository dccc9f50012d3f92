#pragma once
#include "board/drop_zone.h"

class Tableau : public DropZone {
 public:
  Tableau() { dropzoneType = kDropZoneType::Tableau; }
  void OnDrop(host::PointerEventData& eventData) override { OnRuleDrop(eventData); }
  void OnDrop(Card* card) override;

  // Whether the card may be laid here: a King on the empty pile, else on the top card.
  bool Accepts(Card* card) const;
  bool TryPutDroppedCardOnEmptyStack(Card* card) const;
  bool TryPutDroppedCardOnLastCard(Card* card) const;
  int CalculatePoints(Card* card) const;
  bool CheckIfTableauHasAllCardExposed() const;
};
