#pragma once
// The candidate lists of one move search, gathered from the board once, at construction.

#include <vector>

#include "host/node.h"

class Card;

class HintPossibilities {
 public:
  // Hint mode (false): only the waste's top card, and no stock. Full mode (true): every
  // waste and stock card, as if each could be played now.
  explicit HintPossibilities(bool searchAllStockAndWaste);

  std::vector<Card*> possibleCardsTableau;
  std::vector<Card*> possibleCardsFoundation;
  std::vector<Card*> possibleOnTopCardsTableau;
  std::vector<Card*> possibleWasteCards;
  std::vector<Card*> possibleStockCards;
  std::vector<host::Node*> possibleEmptyTableau;
  std::vector<host::Node*> possibleEmptyFoundation;

  // Diagnostic: every list, one log line per element.
  void DebugInfo() const;
};
