#include "undo/card_info.h"

#include "board/tableau.h"
#include "board/tableau_fan.h"
#include "interaction/card.h"

CardInfo::CardInfo(const Parametres& parametres, Card* ofCard)
    : reversed(parametres.isReverse),
      pos(parametres.lastPosition),
      childOrder(parametres.lastChildOrder),
      parentTransform(parametres.lastParent),
      card(ofCard),
      cardAbove(parametres.lastCardAbove) {}

CardInfo::CardInfo(const CardInfo& other)
    : reversed(other.reversed),
      pos(other.GetPos()),
      childOrder(other.childOrder),
      parentTransform(other.parentTransform),
      card(other.card),
      cardAbove(other.cardAbove) {}

host::Vec3 CardInfo::GetPos() const {
  const host::Node* parent = GetParent();
  if (const TableauFan* fan = FanOf(parent); fan && card) return fan->LocalPositionOf(childOrder);
  if (parent && parent->GetComponent<Tableau>() && card)
    return Draggable::GetLocalPosition(childOrder, card->size.y);
  return pos;
}
