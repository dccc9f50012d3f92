#pragma once
// Tap-to-move: finds the best legal place for a tapped card (foundations first, then
// tableaus, each in the board's pile order) and sends it there as a drag and drop would.

#include <vector>

#include "host/node.h"

class Card;

class AutofitCard {
 public:
  std::vector<Card*> possibleCardsFoundation;
  std::vector<Card*> possibleOnTopCardsTableau;
  std::vector<host::Node*> possibleEmptyTableau;
  std::vector<host::Node*> possibleEmptyFoundation;

  // True when a move was started.
  bool TryAutoFitCard(Card* card);
  void GetPossibleCards();
  bool SearchInFoundation(Card* card);
  bool SearchInTableau(Card* card);
  static bool IsCardTableauParented(const Card* card);
  // False only when the card could not be lifted; nothing has moved then.
  bool StartCardAutoFitAnimation(Card* card, host::Node* zoneParent);
};
