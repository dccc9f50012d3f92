#include "assist/hint_manager.h"

#include "animation/animation_queue_controller.h"
#include "animation/timer.h"
#include "assist/autocomplete.h"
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

bool HintManager::SearchForPossibilitiesOfMove(bool searchAllStockAndWaste) {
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
            t != c->lastGoodParametres.lastCardAbove)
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

// While autocomplete plays the game out it moves cards outside the queue; a demonstration
// then would lift the same cards and unlock the board under it.
void HintManager::TryHint() {
  if (!animationQueueController) return;
  if (Autocomplete::instance && Autocomplete::instance->IsRunning()) return;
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
  host::NodeRef parent(element->parent());
  host::NodeRef shown(element);
  element->SetParent(undoHolder, true);
  if (auto* s = Sounds()) s->PlayPickCardSound();
  host::BehaviourRef<HintManager> self(this);
  Timer(Constants::HINT_ANIM_TIME, [self, parent, shown] {
    if (host::Node* e = shown.get(); e && parent.get()) {
      e->SetParent(parent.get(), true);
      e->SetAsFirstSibling();
    }
    if (auto* h = self.get()) h->RunHint();
  });
}

void HintManager::RunHint() {
  if (hintCount > 0) {
    hintCount = 0;
    hintMoves.clear();
    isInHintMode = false;
    FinishHintAnim();
    return;
  }
  host::BehaviourRef<HintManager> self(this);
  Timer(kNextMoveDelay, [self] {
    if (auto* h = self.get()) h->DelayedHint();
  });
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
