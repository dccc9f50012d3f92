#include "assist/hint_manager.h"

#include "animation/animation_queue_controller.h"
#include "animation/timer.h"
#include "assist/hint_dim_screen.h"
#include "board/board_manager.h"
#include "board/constants.h"
#include "board/stock.h"
#include "board/waste.h"
#include "host/engine.h"
#include "host/input.h"
#include "host/log.h"
#include "interaction/card.h"
#include "settings/sound_manager.h"
#include "ui/behaviour_settings.h"

HintManager* HintManager::instance = nullptr;

void HintManager::Awake() {
  instance = this;
  Expose("ResetState", [this] { ResetState(); });
  stock = host::FindObjectOfType<Stock>(true);
  waste = host::FindObjectOfType<Waste>(true);
  animationQueueController = host::FindObjectOfType<AnimationQueueController>(true);
  hintMoves.clear();
  undoHolder = host::Engine::Current().FindWithTag("UndoHolder");
  dimScreen = host::FindObjectOfType<HintDimScreen>(true);
}

void HintManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void HintManager::Update() {
  if (isInHintMode && host::Input::GetMouseButtonDown(0)) isInHintMode = false;
}

// ---- The move search ----

// The full search (every stock and waste card counted playable) decides whether the player
// has any move left, and putting a card back onto the card it came from is a legal move:
// leaving it out showed the no-more-moves panel, which pauses the board, while a Jack could
// still go back from the Queen of clubs to the Queen of spades. Only a hint leaves it out,
// as it would just undo the last move.
bool HintManager::SearchForPossibilitiesOfMove(bool searchAllStockAndWaste) {
  offerMovesBack_ = searchAllStockAndWaste;
  hintPossibilities = std::make_unique<HintPossibilities>(searchAllStockAndWaste);
  hintMoves.clear();
  const HintPossibilities& p = *hintPossibilities;
  SearchForPossibleMovesInFoundation(p.possibleWasteCards);
  SearchForPossibleMovesInTableau(p.possibleWasteCards);
  if (searchAllStockAndWaste) {
    SearchForPossibleMovesInFoundation(p.possibleStockCards);
    SearchForPossibleMovesInTableau(p.possibleStockCards);
  }
  SearchForPossibleMovesInFoundation(p.possibleOnTopCardsTableau);
  SearchForPossibleMovesInTableau(p.possibleCardsTableau);
  return !hintMoves.empty();
}

void HintManager::SearchForPossibleMovesInFoundation(
    const std::vector<Card*>& possibleCardsToCheck) {
  const HintPossibilities& p = *hintPossibilities;
  for (Card* c : possibleCardsToCheck) {
    if (!c || c->node()->childCount() > 0) continue;
    host::Node* own = c->node()->parent();
    if (c->cardValue == Enums::CardValue::Ace) {
      for (host::Node* f : p.possibleEmptyFoundation)
        if (CardsHaveDifferentParents(f, own))
          hintMoves.push_back({c, {0, 0, 0}, f, false, nullptr});
      continue;
    }
    for (const Card* t : p.possibleCardsFoundation) {
      if (t && CardsAreInTheSameColor(c, t) && CardHasNextValue(c, t) &&
          CardsHaveDifferentParents(own, t->node()->parent()))
        hintMoves.push_back({c, {0, 0, 0}, t->node(), false, nullptr});
    }
  }
}

void HintManager::SearchForPossibleMovesInTableau(const std::vector<Card*>& possibleCardsToCheck) {
  const HintPossibilities& p = *hintPossibilities;
  for (Card* c : possibleCardsToCheck) {
    if (!c) continue;
    host::Node* own = c->node()->parent();
    if (c->cardValue != Enums::CardValue::King) {
      for (Card* t : p.possibleOnTopCardsTableau) {
        if (t && t->node()->childCount() == 0 && t->isRed() != c->isRed() &&
            CardHasNextValue(t, c) && CardsHaveDifferentParents(own, t->node()->parent()) &&
            (offerMovesBack_ || t != c->lastGoodParametres.lastCardAbove))
          hintMoves.push_back(
              {c, {0, -CalculateCardsOffset(t->size.y), 0}, t->node(), true, nullptr});
      }
      continue;
    }
    if (c->node()->GetSiblingIndex() == 0) continue;
    for (host::Node* e : p.possibleEmptyTableau)
      if (CardsHaveDifferentParents(e, own)) hintMoves.push_back({c, {0, 0, 0}, e, true, nullptr});
  }
}

bool HintManager::CardsHaveDifferentParents(const host::Node* p1, const host::Node* p2) {
  return p1 != p2;
}

bool HintManager::CardsAreInTheSameColor(const Card* c1, const Card* c2) {
  return c1->cardColor == c2->cardColor;
}

bool HintManager::CardHasNextValue(const Card* previousCard, const Card* nextCard) {
  return static_cast<int>(previousCard->cardValue) == static_cast<int>(nextCard->cardValue) + 1;
}

float HintManager::CalculateCardsOffset(float cardHeight) {
  return BehaviourSettings::CalculateCardsOffset(cardHeight) * ScaleFactor();
}

// ---- The demonstration ----

// The queue refuses it while the board is held: during the deal and the half second before
// it, while autocomplete is offered or plays the game out, once the game is won. A hint
// asked for while one is shown or waits asks for the same thing again (and its press has
// already cut the shown one short): refused too, so that a quick finger does not queue
// demonstrations for seconds to come.
void HintManager::TryHint() {
  if (!animationQueueController || animationQueueController->IsRunningOrWaiting("OnHint")) return;
  host::BehaviourRef<HintManager> self(this);
  animationQueueController->AddActionToQueue({"OnHint", [self] {
                                                if (auto* h = self.get()) h->OnHint();
                                              }});
}

void HintManager::OnHint() {
  if (BoardManager::instance) BoardManager::instance->LockBoard();
  if (!SearchForPossibilitiesOfMove(false)) {
    if (stock && stock->node()->childCount() > 0) {
      hintMoves.push_back({stock->node()->GetChild(0)->GetComponent<Card>(),
                           {0, 0, 0},
                           stock->node(),
                           false,
                           nullptr});
    } else if (waste && waste->node()->childCount() > 0 && stock && stock->stockGraphics) {
      hintMoves.push_back({nullptr, {0, 0, 0}, nullptr, false, stock->stockGraphics});
    }
  }
  if (hintMoves.empty()) {
    host::Log::Info("No hints!");
    NoHints();
    return;
  }
  if (dimScreen) dimScreen->MakeScreenDark(kDarkDim);
  if (animationQueueController)
    animationQueueController->SetAnimationStatus(AnimationStatus::inProgress);
  isInHintMode = true;
  DelayedHint();
}

void HintManager::DelayedHint() {
  if (hintMoves.empty() || !isInHintMode) {
    FinishHintAnim();
    return;
  }
  const HintMove move = hintMoves.front();
  hintMoves.pop_front();
  if (move.card) {
    ShowCardMove(move);
  } else if (move.customHintElement) {
    ShowElement(move.customHintElement);
  } else {
    // An empty move shows nothing; the demonstration must still end and free the queue.
    RunHint();
  }
}

void HintManager::ShowCardMove(const HintMove& move) {
  Card* c = move.card;
  currentCard = c;
  if (move.parentCardsBelow) c->ParentCardsBelow();
  c->SetReturnPoint(c->node()->parent(), move.offset);
  c->node()->SetParent(undoHolder, true);
  if (auto* s = Sounds()) s->PlayPickCardSound();
  host::BehaviourRef<HintManager> self(this);
  c->RegisterOnAnimationFinishCB([self] {
    if (auto* h = self.get()) h->RunHint();
  });
  c->MoveCard(Constants::HINT_ANIM_TIME, move.destParent);
}

void HintManager::ShowElement(host::Node* element) {
  shownElementParent_ = element->parent();
  shownElement_ = element;
  element->SetParent(undoHolder, true);
  if (auto* s = Sounds()) s->PlayPickCardSound();
  After(Constants::HINT_ANIM_TIME, [this] {
    PutShownElementBack();
    RunHint();
  });
}

void HintManager::PutShownElementBack() {
  host::Node* e = shownElement_.get();
  host::Node* parent = shownElementParent_.get();
  shownElement_ = {};
  shownElementParent_ = {};
  if (!e || !parent) return;
  e->SetParent(parent, true);
  e->SetAsFirstSibling();
}

// Timers cannot be cancelled; one of a demonstration that a new game ended finds the count
// moved on and does nothing.
void HintManager::After(float seconds, std::function<void()> action) {
  host::BehaviourRef<HintManager> self(this);
  const int demonstration = demonstration_;
  Timer(seconds, [self, demonstration, action = std::move(action)] {
    if (auto* h = self.get(); h && h->demonstration_ == demonstration) action();
  });
}

// A new game ends a demonstration wherever it stands: the reset has already killed the
// flight and its callback, so the layer would stay dark and block the board, and a pending
// timer would act on the new deal. The board stays locked: the deal holds it.
void HintManager::ResetState() {
  ++demonstration_;
  isInHintMode = false;
  hintMoves.clear();
  currentCard = nullptr;
  PutShownElementBack();
  if (dimScreen) dimScreen->MakeScreenLight(0);
}

void HintManager::RunHint() {
  if (hintCount > 0) {
    hintCount = 0;
    hintMoves.clear();
    isInHintMode = false;
    FinishHintAnim();
    return;
  }
  After(kNextMoveDelay, [this] { DelayedHint(); });
  hintCount += 1;
}

void HintManager::FinishHintAnim() {
  if (dimScreen) dimScreen->MakeScreenLight(0);
  if (BoardManager::instance) BoardManager::instance->UnlockBoard();
  isInHintMode = false;
  if (animationQueueController) animationQueueController->CastNextAnimation();
}

void HintManager::NoHints() {
  if (BoardManager::instance) BoardManager::instance->UnlockBoard();
  if (animationQueueController) animationQueueController->CastNextAnimation();
}
