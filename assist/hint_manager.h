#pragma once
// Hints: the search for the legal moves of the board, in a fixed order of preference, and
// the demonstration of the first one or two of them under a dim layer.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "assist/hint_move.h"
#include "assist/hint_possibilities.h"
#include "host/behaviour.h"
#include "host/math.h"

class AnimationQueueController;
class Card;
class HintDimScreen;
class Stock;
class Waste;

class HintManager : public host::Behaviour {
 public:
  static HintManager* instance;

  std::unique_ptr<HintPossibilities> hintPossibilities;
  std::deque<HintMove> hintMoves;
  host::Node* undoHolder = nullptr;
  bool isInHintMode = false;
  Card* currentCard = nullptr;
  Stock* stock = nullptr;
  Waste* waste = nullptr;
  AnimationQueueController* animationQueueController = nullptr;
  HintDimScreen* dimScreen = nullptr;
  int hintCount = 0;

  static constexpr float kDarkDim = 0.8f;
  static constexpr float kNextMoveDelay = 0.25f;

  void TryHint();
  void OnHint();
  void DelayedHint();
  void RunHint();
  void FinishHintAnim();
  void NoHints();
  void StopHintMode() { isInHintMode = false; }
  void ResetState();

  // True when at least one move was found; hintMoves then holds every move in order.
  bool SearchForPossibilitiesOfMove(bool searchAllStockAndWaste);
  void SearchForPossibleMovesInFoundation(const std::vector<Card*>& possibleCardsToCheck);
  void SearchForPossibleMovesInTableau(const std::vector<Card*>& possibleCardsToCheck);
  static bool CardsHaveDifferentParents(const host::Node* p1, const host::Node* p2);
  static bool CardsAreInTheSameColor(const Card* c1, const Card* c2);
  static bool CardHasNextValue(const Card* previousCard, const Card* nextCard);
  static float CalculateCardsOffset(float cardHeight);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowCardMove(const HintMove& move);
  void ShowElement(host::Node* element);
  void PutShownElementBack();
  void After(float seconds, std::function<void()> action);

  int demonstration_ = 0;
  bool offerMovesBack_ = false;  // the search under way counts a card put back as a move
  host::NodeRef shownElement_;
  host::NodeRef shownElementParent_;
};
