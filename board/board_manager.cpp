#include "board/board_manager.h"

#include "solver/deal_number.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "animation/animation_queue_controller.h"
#include "assist/autocomplete.h"
#include "assist/hint_manager.h"
#include "assist/no_moves_verdict.h"
#include "board/constants.h"
#include "board/foundation.h"
#include "board/randomizer.h"
#include "board/stock.h"
#include "board/tableau.h"
#include "board/tableau_fan.h"
#include "board/waste.h"
#include "host/engine.h"
#include "host/log.h"
#include "host/time.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"
#include "settings/data_manager.h"
#include "settings/sound_manager.h"
#include "ui/behaviour_settings.h"
#include "ui/ui_manager.h"
#include "undo/game_resume.h"
#include "undo/save_manager.h"

BoardManager* BoardManager::instance = nullptr;

namespace {

template <class T>
std::vector<T*> SortedByNodeName(std::vector<T*> piles) {
  std::sort(piles.begin(), piles.end(),
            [](const T* a, const T* b) { return a->node()->name() < b->node()->name(); });
  return piles;
}

// The step between the face-down cards dealt to a tableau that ends with `faceDown` of them
// under its face-up card: its fan's for that column, or the stacking step.
float DealStep(const Tableau& tableau, int faceDown, float cardHeight) {
  const TableauFan* fan = FanOf(tableau.node());
  return fan ? fan->StepsFor(faceDown, 0, cardHeight).down
             : cardHeight + Constants::TABLEAU_SPACING;
}

}  // namespace

void BoardManager::Awake() {
  Expose("ResetState", [this] { ResetState(); });
  Expose("UnlockBoard", [this] { UnlockBoard(); });
  try {
    SetUp();
  } catch (const std::exception& e) {
    host::Log::Error(e.what());
  }
}

void BoardManager::SetUp() {
  instance = this;
  cardPrefab = host::Resources::LoadTemplate("CardPrefabs/CardPrefab");
  tableaus = SortedByNodeName(host::Engine::Current().FindObjectsOfType<Tableau>(true));
  foundations = SortedByNodeName(host::Engine::Current().FindObjectsOfType<Foundation>(true));
  animationQueueController = host::FindObjectOfType<AnimationQueueController>(true);
  waste = host::FindObjectOfType<Waste>(true);
  stock = host::FindObjectOfType<Stock>(true);
  canvasGroup = GetComponent<host::FadeGroup>();
}

void BoardManager::Start() {
  PrepareObjectsPool();
}

void BoardManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void BoardManager::PrepareObjectsPool() {
  cardsPool.clear();
  if (!cardPrefab) return;
  int suit = -1;
  for (int i = 0; i < Constants::CARDS_IN_DECK; ++i) {
    if (i % Constants::CARDS_IN_COLOR == 0) suit = (suit + 1) % Constants::CARDS_COLORS;
    host::Node* cardNode = host::Instantiate(cardPrefab, node());
    const auto color = static_cast<Enums::CardColor>(suit);
    const auto value = static_cast<Enums::CardValue>(i % Constants::CARDS_IN_COLOR + 1);
    if (auto* card = cardNode->GetComponent<Card>()) {
      card->cardID = i;
      card->cardValue = value;
      card->cardColor = color;
    }
    cardNode->SetName(Card::CardName(color, value));
    cardsPool.push_back(cardNode);
  }
  BackCardsToInitialState();
}

void BoardManager::BackCardsToInitialState() {
  if (!stock) return;
  for (host::Node* card : cardsPool) {
    card->SetParent(stock->node(), true);
    card->SetAnchoredPosition({0, 0});
    card->SetLocalScale({1, 1, 1});
    card->SetAsLastSibling();
  }
}

void BoardManager::showCard(bool show) {
  for (host::Node* card : cardsPool) card->SetActive(show);
}

void BoardManager::ResetState() {
  if (animationQueueController) {
    animationQueueController->ReleaseHold(BoardHold::newGameRequest);
    animationQueueController->ReleaseHold(BoardHold::finishedGame);
  }
  // A drag still held when the reset comes leaves its extra drop areas in every pile; the
  // next deal would land one step too low.
  node()->Root()->BroadcastMessage("DeactivateExtraZone");
  showCard(true);
  isGameWon = false;
  tableauCardsExposed = false;
  probablyLostGameContinued = false;
  winnableSearch.Cancel();
  if (!isReplay && !StartWinnableSearch()) ShuffleCards();
  BackCardsToInitialState();
  if (SaveManager::instance) SaveManager::instance->SetGameCardsSet(cardsPool);
  if (dealCardsCoroutine.IsRunning()) StopCoroutine(dealCardsCoroutine);
  dealCardsCoroutine = StartCoroutine(DealCards());
}

// The request holds the board at once: nothing the player does in the half second before the
// reset may act on a game that is about to go.
void BoardManager::StartNewGame(bool replay, bool countGame) {
  if (animationQueueController) animationQueueController->Hold(BoardHold::newGameRequest);
  LockBoard();
  if (countGame && UIManager::instance) UIManager::instance->UpdateGameCount();
  isReplay = replay;
  auto* stats = MatchStatistics::instance;
  const bool lost = countGame && !isGameWon && stats && stats->GameStart;
  // The saved game is over now (or, from the start panel, the one that waited to resume);
  // told first, so that the loss and the game's end reach the disk in one save.
  if (GameResume::instance) GameResume::instance->OnNewGameRequested(countGame, lost);
  if (lost) {
    DataManager::instance()->AddLostGame();
    // One loss for the abandoned game, however often a new game is asked for before the
    // new deal's reset clears the flag.
    stats->GameStart = false;
  }
  if (UIManager::instance) UIManager::instance->ResetGameState();
}

void BoardManager::NewGame() {
  StartNewGame(false, true);
}
void BoardManager::Replay() {
  StartNewGame(true, true);
}
void BoardManager::NewGameByDrawTypeChainging() {
  StartNewGame(false, false);
}

void BoardManager::NewGameWithDealNumber(std::uint32_t number) {
  requestedDeal = number;
  StartNewGame(false, true);
}

std::optional<std::uint32_t> BoardManager::requestedDeal;

namespace {

// A deal number from the shuffle's random source, 16 bits at a time.
std::uint32_t DrawDealNumber() {
  const auto high = static_cast<std::uint32_t>(Randomizer::GetRandomNumber(0, 1 << 16));
  const auto low = static_cast<std::uint32_t>(Randomizer::GetRandomNumber(0, 1 << 16));
  return high << 16 | low;
}

}  // namespace

// Deals are still drawn until the first position has a move; each try is a numbered deal.
void BoardManager::ShuffleCards() {
  if (static_cast<int>(cardsPool.size()) != Constants::CARDS_IN_DECK) return;
  if (requestedDeal) {
    const std::uint32_t number = *requestedDeal;
    requestedDeal.reset();
    if (ArrangeDeal(number)) return host::Resources::UnloadUnusedAssets();
  }
  while (ArrangeDeal(DrawDealNumber()) && !CheckIfGameIsPossibleToPlay()) {
  }
  host::Resources::UnloadUnusedAssets();
}

namespace {

WinnableDealBudget WinnableBudget() {
  // Without threads the search goes on over frames, a slice of each, while the deal waits:
  // a quarter of a second of work is about a second on the wall.
  if (!BackgroundTask<WinnableDeal>::kThreaded) return {0.1, 0.25};
  return {};
}

}  // namespace

// The frame's thread only draws what the search needs from the shuffle's random source: the
// fallback, dealt the design's way, and the seed of the deals to try.
bool BoardManager::StartWinnableSearch() {
  const DataManager* data = DataManager::instance();
  if (requestedDeal || !data || !data->WinnableDeals) return false;
  ShuffleCards();
  if (!dealNumber) return true;
  const std::uint32_t fallback = *dealNumber;
  const std::uint32_t seed = DrawDealNumber();
  const int draw = data->Draw3 == 1 ? 3 : 1;
  const solver::Rules rules = data->ScoringType == ScoreType::vegas ? solver::VegasRules(draw)
                                                                    : solver::StandardRules(draw);
  winnableSearch.Start([seed, fallback, rules](const std::atomic<bool>& cancel) {
    return StepsOf<WinnableDeal>([seed, fallback, rules, &cancel] {
      return std::make_unique<WinnableDealSearch>(seed, fallback, rules, WinnableBudget(), cancel);
    });
  });
  return true;
}

void BoardManager::UseWinnableDeal(const WinnableDeal& found) {
  ArrangeDeal(found.number);
  BackCardsToInitialState();
  if (SaveManager::instance) SaveManager::instance->SetGameCardsSet(cardsPool);
  const std::string tries = std::to_string(found.tries) + (found.tries == 1 ? " try" : " tries");
  if (found.proved)
    host::Log::Info("Only winnable deals: deal " + std::to_string(found.number) + " proved won (" +
                    tries + ")");
  else
    host::Log::Info("Only winnable deals: none proved won in time (" + tries +
                    "); dealing the shuffled deal " + std::to_string(found.number));
}

bool BoardManager::ArrangeDeal(std::uint32_t number) {
  std::array<host::Node*, Constants::CARDS_IN_DECK> byId{};
  for (host::Node* n : cardsPool) {
    const Card* card = n->GetComponent<Card>();
    if (!card || card->cardID < 0 || card->cardID >= Constants::CARDS_IN_DECK || byId[card->cardID])
      return false;
    byId[card->cardID] = n;
  }
  const auto order = solver::DealOrder(number);
  for (int p = 0; p < Constants::CARDS_IN_DECK; ++p) cardsPool[p] = byId[order[p]];
  dealNumber = number;
  return true;
}

std::vector<Card*> BoardManager::PoolCards() const {
  std::vector<Card*> cards;
  for (host::Node* n : cardsPool) cards.push_back(n->GetComponent<Card>());
  return cards;
}

namespace {

// The cards a player can reach at once after the deal: the seven face-up tableau cards and
// the whole stock.
std::vector<const Card*> ReachableCards(const std::vector<Card*>& cards) {
  std::vector<const Card*> reachable;
  for (int i : Constants::availableCardsIndexes) reachable.push_back(cards[i]);
  for (int i = Constants::STOCK_START_INDEX; i < static_cast<int>(cards.size()); ++i)
    reachable.push_back(cards[i]);
  return reachable;
}

}  // namespace

bool BoardManager::CheckIfGameIsPossibleToPlay() const {
  const auto cards = PoolCards();
  if (static_cast<int>(cards.size()) != Constants::CARDS_IN_DECK ||
      std::find(cards.begin(), cards.end(), nullptr) != cards.end())
    return true;
  return ThereIsAnyAceAvailable(cards) || ThereIsAnyMovePossible(cards);
}

bool BoardManager::ThereIsAnyAceAvailable(const std::vector<Card*>& cards) {
  for (const Card* c : ReachableCards(cards))
    if (c->cardValue == Enums::CardValue::Ace) return true;
  return false;
}

bool BoardManager::ThereIsAnyMovePossible(const std::vector<Card*>& cards) {
  for (const Card* c : ReachableCards(cards))
    if (CheckIfCardFitToAnyAvailablePlace(c, cards)) return true;
  return false;
}

bool BoardManager::CheckIfCardFitToAnyAvailablePlace(const Card* cardToFit,
                                                     const std::vector<Card*>& cards) {
  for (int i : Constants::availableCardsIndexes) {
    const Card* place = cards[i];
    if (place->isRed() != cardToFit->isRed() &&
        static_cast<int>(place->cardValue) == static_cast<int>(cardToFit->cardValue) + 1)
      return true;
  }
  return false;
}

host::Routine BoardManager::DealCards() {
  if (!stock || static_cast<int>(tableaus.size()) < Constants::NUMBER_OF_TABLEAUS ||
      static_cast<int>(cardsPool.size()) < Constants::STOCK_START_INDEX)
    co_return;
  LockBoard();
  if (animationQueueController) {
    animationQueueController->animationStatus = AnimationStatus::inProgress;
    animationQueueController->Hold(BoardHold::deal);
  }
  while (winnableSearch.Running()) {
    const bool virtualClock = host::Engine::Current().config().virtualClock;
    if (auto found = virtualClock ? winnableSearch.Wait() : winnableSearch.Take()) {
      UseWinnableDeal(*found);
      break;
    }
    co_await host::NextFrame{};
  }
  co_await host::WaitForSeconds{0.1f};
  int p = 0;
  for (int i = 0; i < Constants::NUMBER_OF_TABLEAUS; ++i) {
    for (int j = 0; j <= i; ++j, ++p) {
      if (auto* s = Sounds()) s->PlayPickCardSound();
      Card* card = cardsPool[p]->GetComponent<Card>();
      if (j == i) card->setIsReversed(false);
      card->node()->SetParent(stock->node()->parent(), true);
      card->parentToReturnTo = tableaus[i]->node();
      card->offsetToMove = {0, -j * DealStep(*tableaus[i], i, card->size.y) * ScaleFactor(), 0};
      card->MoveCard(1.0f / 12.0f);
      if (p == Constants::STOCK_START_INDEX - 1) {
        host::BehaviourRef<BoardManager> self(this);
        card->OnAnimationFinishCB = [self] {
          if (auto* b = self.get()) b->CardDealt();
        };
        dealCardsCoroutine = {};
        co_return;
      }
      co_await host::WaitForSeconds{0.05f};
    }
  }
}

// A new game asked for while this deal ran keeps the board held until its own deal.
void BoardManager::CardDealt() {
  if (animationQueueController) {
    animationQueueController->animationStatus = AnimationStatus::none;
    animationQueueController->ReleaseHold(BoardHold::deal);
  }
  if (SaveManager::instance) SaveManager::instance->ClearSaveList();
  if (!animationQueueController || !animationQueueController->IsHeld()) UnlockBoard();
}

void BoardManager::LockBoard() {
  if (canvasGroup) canvasGroup->blocksPointer = false;
}

void BoardManager::UnlockBoard() {
  if (canvasGroup) canvasGroup->blocksPointer = true;
}

void BoardManager::LockBoardForOneFrame() {
  LockBoard();
  Invoke("UnlockBoard", host::Time::fixedDeltaTime());
}

bool BoardManager::IsBoardLocked() const {
  return canvasGroup && !canvasGroup->blocksPointer;
}

namespace {

// The cards among a pile's children, in child order. A pile may briefly hold a node that is
// no card (the extra drop area of a drag in progress); it is never reported as a card.
std::vector<Card*> CardsOf(const host::Node* pile) {
  std::vector<Card*> cards;
  if (!pile) return cards;
  for (host::Node* child : pile->Children())
    if (auto* card = child->GetComponent<Card>()) cards.push_back(card);
  return cards;
}

// The top card of each pile that holds one; the zone node of each pile that holds none.
template <class Pile>
std::vector<Card*> TopCardsOf(const std::vector<Pile*>& piles, std::vector<host::Node*>& empty) {
  std::vector<Card*> tops;
  empty.clear();
  for (const Pile* pile : piles) {
    if (!pile) continue;
    const auto cards = CardsOf(pile->node());
    if (cards.empty())
      empty.push_back(pile->node());
    else
      tops.push_back(cards.back());
  }
  return tops;
}

}  // namespace

std::vector<Card*> BoardManager::GetCurrentWasteCards(bool searchAllStockAndWaste) const {
  auto cards = CardsOf(waste ? waste->node() : nullptr);
  if (!searchAllStockAndWaste && cards.size() > 1) cards.erase(cards.begin(), cards.end() - 1);
  return cards;
}

std::vector<Card*> BoardManager::GetCurrentStockCards() const {
  return CardsOf(stock ? stock->node() : nullptr);
}

std::vector<Card*> BoardManager::GetTableauCards() const {
  std::vector<Card*> cards;
  for (const Tableau* t : tableaus) {
    if (!t) continue;
    for (Card* card : t->node()->GetComponentsInChildren<Card>(true))
      if (!card->isReversed()) cards.push_back(card);
  }
  return cards;
}

std::vector<Card*> BoardManager::GetOnTopTableauCards(
    std::vector<host::Node*>& emptyTabelau) const {
  return TopCardsOf(tableaus, emptyTabelau);
}

std::vector<Card*> BoardManager::GetOnTopTableauCards() const {
  std::vector<host::Node*> empty;
  return GetOnTopTableauCards(empty);
}

std::vector<Card*> BoardManager::GetFoundationCards(
    std::vector<host::Node*>& emptyFoundation) const {
  return TopCardsOf(foundations, emptyFoundation);
}

bool BoardManager::TryAutoFitCard(Card* card) {
  return autofitCard.TryAutoFitCard(card);
}

bool BoardManager::CheckIfGameComplete() {
  for (Foundation* f : foundations) {
    if (!f->CheckIsFoundationComplete()) {
      isGameWon = false;
      return false;
    }
  }
  FinishGame();
  return true;
}

// A won game is finished once: from here to the next game the board takes no input, so no
// undo or move can un-win it and pay its bonuses a second time.
void BoardManager::FinishGame() {
  if (isGameWon) return;
  isGameWon = true;
  if (animationQueueController) animationQueueController->Hold(BoardHold::finishedGame);
  // Before the win is counted, so that the win and the game's end reach the disk together.
  if (GameResume::instance) GameResume::instance->OnGameWon();
  if (MatchStatistics::instance) MatchStatistics::instance->FinishGame();
  if (UIManager::instance) UIManager::instance->ShowResult();
}

bool BoardManager::AnyCardCanComeBackFromAFoundation() const {
  for (const Foundation* foundation : foundations) {
    Card* top = foundation ? foundation->LastCard() : nullptr;
    if (!top) continue;
    for (const Tableau* tableau : tableaus)
      if (tableau->Accepts(top)) return true;
  }
  return false;
}

bool BoardManager::CheckDraw3OrVegasStockState() const {
  auto* stats = MatchStatistics::instance;
  const bool draw3OrVegas = stats && (stats->isDraw3 || stats->scoreType == ScoreType::vegas);
  if (!draw3OrVegas) return true;
  const int left =
      (waste ? waste->node()->childCount() : 0) + (stock ? stock->node()->childCount() : 0);
  return left < 2;
}

bool BoardManager::CheckIfGameCanBeAutocomplete() {
  if (IsBoardLocked()) return false;
  if (!probablyLostGameContinued && !tableauCardsExposed && HintManager::instance &&
      !HintManager::instance->SearchForPossibilitiesOfMove(true)) {
    // The search never takes a card back from a foundation; where that is still possible,
    // only a proof that the position is lost opens the popup.
    const bool lost = !AnyCardCanComeBackFromAFoundation() || PositionProvedLost();
    if (lost && noMoreMovesPopup) noMoreMovesPopup->SetActive(true);
    return false;
  }
  for (Tableau* t : tableaus) {
    if (!t->CheckIfTableauHasAllCardExposed()) {
      tableauCardsExposed = false;
      return false;
    }
  }
  tableauCardsExposed = true;
  if (!CheckDraw3OrVegasStockState()) return false;
  CheckIfGameComplete();
  if (Autocomplete::instance) Autocomplete::instance->SetButtonState(true);
  return true;
}
