#pragma once
// A card's last good placement: where it rested, so that undo can put it back.

#include "host/math.h"
#include "host/node.h"

class Card;

struct Parametres {
  host::NodeRef lastParent;
  host::Vec3 lastPosition{};
  int lastChildOrder = 0;
  bool isReverse = false;
  // The face-up tableau card this card lay on when it last left a tableau by a move.
  Card* lastCardAbove = nullptr;
};
