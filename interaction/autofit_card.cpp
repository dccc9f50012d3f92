#include "interaction/autofit_card.h"

#include "board/board_manager.h"
#include "board/foundation.h"
#include "board/tableau.h"
#include "interaction/card.h"

namespace {

bool IsTopOfItsPile(const Card* card) {
  const host::Node* parent = card->node()->parent();
  return parent && card->node()->GetSiblingIndex() + 1 == parent->childCount();
}

int Rank(const Card* card) {
  return static_cast<int>(card->cardValue);
}

}  // namespace

bool AutofitCard::TryAutoFitCard(Card* card) {
  if (!card) return false;
  GetPossibleCards();
  if (SearchInFoundation(card)) return true;
  return SearchInTableau(card);
}

void AutofitCard::GetPossibleCards() {
  possibleCardsFoundation.clear();
  possibleOnTopCardsTableau.clear();
  possibleEmptyTableau.clear();
  possibleEmptyFoundation.clear();
  const BoardManager* board = BoardManager::instance;
  if (!board) return;
  possibleOnTopCardsTableau = board->GetOnTopTableauCards(possibleEmptyTableau);
  possibleCardsFoundation = board->GetFoundationCards(possibleEmptyFoundation);
}

bool AutofitCard::SearchInFoundation(Card* card) {
  if (!IsTopOfItsPile(card)) return false;
  host::Node* destination = nullptr;
  if (card->cardValue == Enums::CardValue::Ace) {
    if (possibleEmptyFoundation.empty()) return false;
    destination = possibleEmptyFoundation.front();
  } else {
    if (card->node()->childCount() > 0) return false;
    for (const Card* top : possibleCardsFoundation) {
      if (top && top->cardColor == card->cardColor && Rank(top) + 1 == Rank(card)) {
        destination = top->node()->parent();
        break;
      }
    }
    if (!destination) return false;
  }
  return StartCardAutoFitAnimation(card, destination);
}

bool AutofitCard::SearchInTableau(Card* card) {
  host::Node* own = card->node()->parent();
  host::Node* destination = nullptr;
  if (card->cardValue != Enums::CardValue::King) {
    for (const Card* top : possibleOnTopCardsTableau) {
      if (top && top->node()->childCount() == 0 && top->isRed() != card->isRed() &&
          Rank(top) == Rank(card) + 1 && top->node()->parent() != own) {
        destination = top->node()->parent();
        break;
      }
    }
  } else {
    if (IsCardTableauParented(card) && card->node()->GetSiblingIndex() == 0) return false;
    for (host::Node* empty : possibleEmptyTableau) {
      if (empty != own) {
        destination = empty;
        break;
      }
    }
  }
  if (!destination) return false;
  return StartCardAutoFitAnimation(card, destination);
}

bool AutofitCard::IsCardTableauParented(const Card* card) {
  const host::Node* parent = card->node()->parent();
  return parent && parent->GetComponent<Tableau>();
}

bool AutofitCard::StartCardAutoFitAnimation(Card* card, host::Node* zoneParent) {
  host::Node* from = card->node()->parent();
  card->OnBeginDragHandler(nullptr);
  // A card the drag checks refused has not left its pile; starting a flight for it would
  // leave the queue waiting for a landing that never comes.
  if (!card->canDrag) return false;
  DropZone* zone = zoneParent->GetComponent<Tableau>();
  if (!zone) zone = zoneParent->GetComponent<Foundation>();
  if (zone) zone->OnDrop(card);
  // The pile's rules are applied again; a refusal leaves the return point on the card's own
  // pile, and then the card only flies back, as a refused drop does.
  if (!zone || card->GetParentToReturnTo() == from) {
    card->OnEndDragHandler(nullptr);
    return true;
  }
  card->StartAutoFit();
  return true;
}
