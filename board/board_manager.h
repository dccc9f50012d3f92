#pragma once
// The board's controller: builds the deck, shuffles until the deal is playable, deals,
// starts games on request, locks the board against input, and checks the position after
// every landing.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "assist/background_task.h"
#include "board/winnable_deal.h"
#include "host/behaviour.h"
#include "host/fade_group.h"
#include "host/resources.h"
#include "interaction/autofit_card.h"

class AnimationQueueController;
class Card;
class Foundation;
class Stock;
class Tableau;
class Waste;

class BoardManager : public host::Behaviour {
 public:
  static BoardManager* instance;

  bool isGameWon = false;
  host::Node* noMoreMovesPopup = nullptr;
  host::Template cardPrefab;
  std::vector<host::Node*> cardsPool;
  bool isReplay = false;
  // Every deal is the order of one 32-bit deal number, so that it can be dealt again from the
  // number alone; empty only for a resumed game saved without it.
  std::optional<std::uint32_t> dealNumber;
  // Set: the next shuffle deals exactly this number, playable or not, then forgets it
  // (`--deal N` before the scene exists, or a number the player typed).
  static std::optional<std::uint32_t> requestedDeal;
  std::vector<Tableau*> tableaus;
  std::vector<Foundation*> foundations;
  Waste* waste = nullptr;
  Stock* stock = nullptr;
  host::FadeGroup* canvasGroup = nullptr;
  AutofitCard autofitCard;
  AnimationQueueController* animationQueueController = nullptr;
  bool tableauCardsExposed = false;
  bool probablyLostGameContinued = false;
  host::RoutineHandle dealCardsCoroutine;
  // "Only winnable deals": the search for the next deal, away from the frame's thread; the
  // deal waits for it.
  BackgroundTask<WinnableDeal> winnableSearch;

  void PrepareObjectsPool();
  void ResetState();
  void showCard(bool show);
  void ReadyState() { showCard(false); }
  void NewGame();
  void Replay();
  void NewGameByDrawTypeChainging();
  // A new game (counted as NewGame counts it) that deals deal `number`.
  void NewGameWithDealNumber(std::uint32_t number);
  void ContinueGame() { probablyLostGameContinued = true; }
  void ShuffleCards();
  // Lays the card pool out as deal `number`; false (the pool untouched) when the pool is not
  // the whole deck.
  bool ArrangeDeal(std::uint32_t number);
  bool CheckIfGameIsPossibleToPlay() const;
  static bool ThereIsAnyAceAvailable(const std::vector<Card*>& cards);
  static bool ThereIsAnyMovePossible(const std::vector<Card*>& cards);
  static bool CheckIfCardFitToAnyAvailablePlace(const Card* cardToFit,
                                                const std::vector<Card*>& cards);
  void BackCardsToInitialState();
  host::Routine DealCards();
  void CardDealt();
  void LockBoard();
  void UnlockBoard();
  void LockBoardForOneFrame();
  bool IsBoardLocked() const;

  // Board queries: fresh lists in board order that the caller owns.
  std::vector<Card*> GetCurrentWasteCards(bool searchAllStockAndWaste) const;
  std::vector<Card*> GetCurrentStockCards() const;
  std::vector<Card*> GetTableauCards() const;
  std::vector<Card*> GetOnTopTableauCards(std::vector<host::Node*>& emptyTabelau) const;
  std::vector<Card*> GetOnTopTableauCards() const;
  std::vector<Card*> GetFoundationCards(std::vector<host::Node*>& emptyFoundation) const;

  // The tap-to-move search; false when no destination was found.
  bool TryAutoFitCard(Card* card);
  bool CheckIfGameComplete();
  void FinishGame();
  bool CheckIfGameCanBeAutocomplete();
  bool CheckDraw3OrVegasStockState() const;
  // Whether a foundation's top card could be laid on a tableau.
  bool AnyCardCanComeBackFromAFoundation() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetUp();
  void StartNewGame(bool replay, bool countGame);
  bool StartWinnableSearch();
  void UseWinnableDeal(const WinnableDeal& found);
  std::vector<Card*> PoolCards() const;
};
