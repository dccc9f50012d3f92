#pragma once
// The undo history: a snapshot of the whole board before every move, and the animated
// restoration of the newest one, run as an operation of the animation queue.

#include <functional>
#include <utility>
#include <vector>

#include "host/behaviour.h"
#include "undo/card_info.h"
#include "undo/save_state.h"
#include "undo/undo_history.h"

class AnimationQueueController;
class Card;
class Stock;
class Waste;

class SaveManager : public host::Behaviour {
 public:
  static SaveManager* instance;

  UndoHistory saveList;  // oldest first, held compact
  std::vector<Card*> gameCardsSet;
  Stock* stock = nullptr;
  Waste* waste = nullptr;
  host::Node* undoHolder = nullptr;
  // The cards of one undo that change pile, in the order they were met (card-set order).
  std::vector<std::pair<Card*, CardInfo>> cardsToAnimate;
  std::vector<Card*> cardsToRotate;
  std::vector<CardInfo> filteredCardList;
  AnimationQueueController* animationQueueController = nullptr;
  float noOfAnimations = 0;
  bool allMovesSet = false;
  bool refreshWaste = false;

  void ResetState();
  void SetGameCardsSet(const std::vector<host::Node*>& cards);
  void Save();
  void RemoveLastSave();
  void ClearSaveList();
  void RememberCardParameters();

  void TryUndo();
  void Undo();
  void CheckIfCardNeedRotateAnim(Card* card, const CardInfo& cardInfo);
  void AnimCards();
  std::vector<CardInfo> FilterCardsToAnimate() const;
  static bool CheckIfPreviousCardParentIsStock(const CardInfo& cardInfo);
  static bool CheckIfCurrentParentIsStock(const CardInfo& cardInfo);
  void RotateCard(Card* card);
  void FinishUndoAnimation();
  // The completion of an undo.
  void CastNextAnimation();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void RestoreCard(Card* card, const CardInfo& info);
  bool IsAnimated(const Card* card) const;
  std::function<void()> Callback(void (SaveManager::*method)());
};
