#pragma once
// One card's entry in an undo snapshot: the pile, index, local position, facing and
// card-above reference the card last rested with.

#include "host/math.h"
#include "host/node.h"
#include "interaction/parametres.h"

class Card;

class CardInfo {
 public:
  bool reversed = false;
  host::Vec3 pos{};
  int childOrder = 0;
  host::NodeRef parentTransform;
  Card* card = nullptr;
  Card* cardAbove = nullptr;

  CardInfo(const Parametres& parametres, Card* ofCard);
  // A copy holds the position GetPos gives (the stacked one for a tableau card); the
  // card-above reference is carried too, so a copy judges the board as the original does.
  CardInfo(const CardInfo& other);
  CardInfo(CardInfo&&) noexcept = default;
  CardInfo& operator=(const CardInfo&) = default;
  CardInfo& operator=(CardInfo&&) noexcept = default;

  bool GetReversed() const { return reversed; }
  int GetChildOrder() const { return childOrder; }
  host::Node* GetParent() const { return parentTransform.get(); }
  Card* GetCard() const { return card; }
  Card* GetCardAbove() const { return cardAbove; }
  // A tableau card goes back to the regular stacked place of its index, whatever was stored.
  host::Vec3 GetPos() const;
};
