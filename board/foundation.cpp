#include "board/foundation.h"

#include <algorithm>

#include "board/constants.h"
#include "board/tableau.h"
#include "board/waste.h"
#include "host/log.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"
#include "settings/sound_manager.h"

void Foundation::Awake() {
  DropZone::Awake();
  ExposeRoutine("coHighlight", [this] { return coHighlight(); });
}

void Foundation::OnDrop(Card* card) {
  if (!card) {
    host::Log::Error("There is no Card component in dropped object");
    return;
  }
  if (IsCardPutBack(card)) return;  // as on a tableau: nothing moved, nothing counts
  const bool legal = node()->childCount() == 0 ? TryPutDroppedCardOnEmptyStack(card)
                                               : TryPutDroppedCardOnLastCard(card);
  // A stack of two or more cards never goes on a foundation.
  if (!legal || card->node()->childCount() > 0) return;
  const int points = CalculatePoints(card);
  if (auto* stats = MatchStatistics::instance) {
    stats->_score += points;
    stats->RefreshPointsText();
    // A card that already is on the foundations earns nothing by changing foundation; the
    // design paid $5 for every such move, without limit.
    if (!IsFromAnotherFoundation(card)) stats->_vegasScore += Constants::VEGAS_SCORE_PER_CARD;
    stats->RefreshPointsText();
    stats->_moves += 1;
    stats->RefreshMovesText();
    if (stats->moves() == 1) stats->StartTime();
  }
  DropZone::OnDrop(card);
}

bool Foundation::IsFromAnotherFoundation(const Card* card) const {
  const host::Node* from = card->previousParent.get();
  return from && from != node() && from->GetComponent<Foundation>();
}

bool Foundation::TryPutDroppedCardOnEmptyStack(Card* card) const {
  return card->cardValue == Enums::CardValue::Ace;
}

bool Foundation::TryPutDroppedCardOnLastCard(Card* card) const {
  const Card* last = LastCard();
  return last && last->cardColor == card->cardColor &&
         static_cast<int>(card->cardValue) == static_cast<int>(last->cardValue) + 1;
}

int Foundation::CalculatePoints(Card* card) const {
  host::Node* from = card->previousParent.get();
  if (!from) return 0;
  if (from->GetComponent<Waste>()) return Constants::WASTE2FOUNDATIONS_POINTS;
  if (from->GetComponent<Tableau>()) return Constants::TABLEAU2FOUNDATIONS_POINTS;
  return 0;
}

void Foundation::AssignNewChild(host::Node* child) {
  auto* card = child->GetComponent<Card>();
  const bool firstVisit =
      card && std::find(card->listDropZoneEnter.begin(), card->listDropZoneEnter.end(),
                        kDropZoneType::Foundation) == card->listDropZoneEnter.end();
  if (firstVisit) {
    if (auto* s = Sounds()) s->PlayFoundationDrop();
    StopCoroutine("coHighlight");
    StartCoroutine("coHighlight");
  }
  DropZone::AssignNewChild(child);
}

host::Routine Foundation::coHighlight() {
  if (cgHighlight) cgHighlight->alpha = 1;
  co_await host::WaitForSeconds{0.1f};
  if (cgHighlight) cgHighlight->alpha = 0;
}

bool Foundation::CheckIsFoundationComplete() {
  if (node()->childCount() != Constants::NUMBER_OF_FULL_COLOR_CARDS) return false;
  StopCoroutine("coHighlight");
  if (cgHighlight) cgHighlight->alpha = 0;
  return true;
}
