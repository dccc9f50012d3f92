#include "assist/autocomplete.h"

#include "board/board_manager.h"
#include "board/constants.h"
#include "board/stock.h"
#include "host/engine.h"
#include "host/time.h"
#include "interaction/card.h"

Autocomplete* Autocomplete::instance = nullptr;

void Autocomplete::Awake() {
  instance = this;
  cg = GetComponent<host::FadeGroup>();
  host::Time::SetTimeScale(1);
  stock = host::FindObjectOfType<Stock>(true);
  ChangeVisibility(false);
  Expose("ResetState", [this] { ResetState(); });
}

void Autocomplete::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Autocomplete::ChangeVisibility(bool state) {
  if (!cg) return;
  cg->interactable = state;
  cg->blocksPointer = state;
  cg->alpha = state ? 1.0f : 0.0f;
}

void Autocomplete::SetButtonState(bool state) {
  if (!state || !canShowAgain) return;
  host::Time::SetTimeScale(0);
  ChangeVisibility(true);
  canShowAgain = false;
}

void Autocomplete::StartAutocomplete() {
  host::Time::SetTimeScale(1);
  ChangeVisibility(false);
  if (BoardManager::instance) BoardManager::instance->LockBoard();
  if (routine_.IsRunning()) StopCoroutine(routine_);
  routine_ = StartCoroutine(coAutocomplete());
}

void Autocomplete::OnShow() {
  host::Time::SetTimeScale(0);
  ChangeVisibility(true);
}

void Autocomplete::OnHide() {
  host::Time::SetTimeScale(1);
  ChangeVisibility(false);
}

void Autocomplete::SetInteractableOfResetGameBtns(bool state) {
  for (host::Button* button : buttons)
    if (button) button->interactable = state;
}

host::Routine Autocomplete::coAutocomplete() {
  host::Time::SetTimeScale(Constants::AUTOCOMPLETE_TIME_SCALE);
  SetInteractableOfResetGameBtns(false);
  BoardManager* board = BoardManager::instance;
  if (!board) co_return;
  while (true) {
    cardsTried_ = 0;
    if (stock) stock->GetCard();
    const std::vector<Card*> tops = board->GetOnTopTableauCards();
    for (Card* card : tops) co_await TryFitCard(card);
    co_await WaitForTheStockTurn();
    const std::vector<Card*> waste = board->GetCurrentWasteCards(false);
    co_await TryFitCard(waste.empty() ? nullptr : waste.front());
    board->CheckIfGameComplete();
    if (board->isGameWon) break;
    // With no card to try the cycle would repeat within the frame and never let the cards
    // in flight arrive.
    if (cardsTried_ == 0) co_await host::NextFrame{};
  }
  host::Time::SetTimeScale(1);
  SetInteractableOfResetGameBtns(true);
  board->UnlockBoard();
}

// The card the stock has just turned must have reached the waste before the waste's top card
// is tried: otherwise, with few tableau cards left to try in between, the next cycle's stock
// tap would take it away again before it was ever tried, cycle after cycle.
host::Routine Autocomplete::WaitForTheStockTurn() {
  for (int frame = 0; frame < kMaxStockTurnFrames && IsStockTurning(); ++frame)
    co_await host::NextFrame{};
}

bool Autocomplete::IsStockTurning() const {
  if (!stock) return false;
  auto carriesCard = [](const host::Node* n) {
    if (!n) return false;
    for (const host::Node* child : n->Children())
      if (child->GetComponent<Card>()) return true;
    return false;
  };
  // Cards fly to the waste under the undo holder and back to the stock beside it.
  if (carriesCard(stock->undoHolder) || carriesCard(stock->node()->parent())) return true;
  const BoardManager* board = BoardManager::instance;
  const std::vector<Card*> waste =
      board ? board->GetCurrentWasteCards(false) : std::vector<Card*>{};
  return !waste.empty() && waste.front() && !IsAtRest(waste.front());
}

// A card that has landed but whose pile has not yet taken it in (that happens one frame
// after the landing) still holds the callback of its last flight; moving it again then would
// hand that callback to the new flight and leave the queue or the stock waiting for ever. A
// card still face down is in the middle of its flip. Both are tried again next cycle.
bool Autocomplete::IsAtRest(const Card* card) {
  return !card->isReversed() && !card->IsInvoking("RefreshThisZone");
}

// Every card tried takes at least a frame, so that a cycle that places nothing still lets
// the stock's cards land before the next cycle turns the stock again.
host::Routine Autocomplete::TryFitCard(Card* card) {
  BoardManager* board = BoardManager::instance;
  if (!card || !board) co_return;
  ++cardsTried_;
  if (!IsAtRest(card) || !board->TryAutoFitCard(card)) {
    co_await host::NextFrame{};
    co_return;
  }
  co_await host::WaitForSeconds{Constants::ANIM_TIME};
}
