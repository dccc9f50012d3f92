#pragma once
// One proposed move: a card (with the cards lying on it) and where it should come to rest,
// or a screen element to point at instead.

#include "host/math.h"
#include "host/node.h"

class Card;

struct HintMove {
  Card* card = nullptr;
  // Relative to the destination node's world position.
  host::Vec3 offset{};
  host::Node* destParent = nullptr;
  bool parentCardsBelow = false;
  host::Node* customHintElement = nullptr;
};
