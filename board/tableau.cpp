#include "board/tableau.h"

#include "board/constants.h"
#include "board/foundation.h"
#include "board/waste.h"
#include "host/log.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"

void Tableau::OnDrop(Card* card) {
  if (!card) {
    host::Log::Error("There is no Card component in dropped object");
    return;
  }
  // Put back where it was lifted, the board is as it was: no move and no points (the design
  // counted one). The release flies it back as a refused drop.
  if (IsCardPutBack(card)) return;
  if (!Accepts(card)) return;
  const int points = CalculatePoints(card);
  if (auto* stats = MatchStatistics::instance) {
    stats->AddScore(points);
    stats->CountMove();
  }
  DropZone::OnDrop(card);
}

bool Tableau::Accepts(Card* card) const {
  return node()->childCount() == 0 ? TryPutDroppedCardOnEmptyStack(card)
                                   : TryPutDroppedCardOnLastCard(card);
}

bool Tableau::TryPutDroppedCardOnEmptyStack(Card* card) const {
  return card->cardValue == Enums::CardValue::King;
}

bool Tableau::TryPutDroppedCardOnLastCard(Card* card) const {
  const Card* last = LastCard();
  return last && last->isRed() != card->isRed() &&
         static_cast<int>(last->cardValue) == static_cast<int>(card->cardValue) + 1;
}

int Tableau::CalculatePoints(Card* card) const {
  host::Node* from = card->previousParent.get();
  if (!from) {
    host::Log::Error("CalculatePoints - Previous parent is empty " + node()->name() + " : " +
                     card->node()->name());
    return 0;
  }
  if (from->GetComponent<Waste>()) return Constants::WASTE2TABLEAU_POINTS;
  if (from->GetComponent<Foundation>()) {
    if (auto* stats = MatchStatistics::instance)
      stats->setVegasScore(stats->vegasScore() - Constants::VEGAS_SCORE_PER_CARD);
    return Constants::FOUNDATION2TABLEAU_POINTS;
  }
  return 0;
}

bool Tableau::CheckIfTableauHasAllCardExposed() const {
  for (Card* card : node()->GetComponentsInChildren<Card>(true))
    if (card->isReversed()) return false;
  return true;
}
