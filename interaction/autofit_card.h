#pragma once
// Tap-to-move: finds the best legal place for a tapped card and sends it there.
// The destination search is not built yet: every tap answers "no destination", so the
// tapped card shakes.

class Card;

class AutofitCard {
 public:
  bool TryAutoFitCard(Card*) { return false; }
};
