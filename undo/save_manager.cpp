#include "undo/save_manager.h"

#include <algorithm>

#include "animation/animation_queue_controller.h"
#include "board/constants.h"
#include "board/stock.h"
#include "board/waste.h"
#include "host/engine.h"
#include "host/log.h"
#include "interaction/card.h"
#include "scoring/match_statistics.h"
#include "settings/sound_manager.h"

SaveManager* SaveManager::instance = nullptr;

namespace {

// A point given in a pile's own coordinates, in world units. Piles are never rotated.
host::Vec3 PileToWorld(const host::Node* pile, host::Vec3 local) {
  const host::Vec3 scale = pile->lossyScale();
  return pile->position() + host::Vec3{local.x * scale.x, local.y * scale.y, local.z * scale.z};
}

}  // namespace

void SaveManager::Awake() {
  instance = this;
  Expose("ResetState", [this] { ResetState(); });
  animationQueueController = host::FindObjectOfType<AnimationQueueController>(true);
  stock = host::FindObjectOfType<Stock>(true);
  waste = host::FindObjectOfType<Waste>(true);
  undoHolder = host::Engine::Current().FindWithTag("UndoHolder");
}

void SaveManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

std::function<void()> SaveManager::Callback(void (SaveManager::*method)()) {
  host::BehaviourRef<SaveManager> self(this);
  return [self, method] {
    if (auto* s = self.get()) (s->*method)();
  };
}

// An undo cut short by a new game: its counts and its call on the waste go with it.
void SaveManager::ResetState() {
  noOfAnimations = 0;
  allMovesSet = false;
  refreshWaste = false;
  cardsToAnimate.clear();
  cardsToRotate.clear();
  filteredCardList.clear();
  if (waste) waste->RegisterOnRefreshWasteAction(nullptr);
}

void SaveManager::SetGameCardsSet(const std::vector<host::Node*>& cards) {
  gameCardsSet.clear();
  for (host::Node* n : cards) gameCardsSet.push_back(n ? n->GetComponent<Card>() : nullptr);
}

// Reads every card's placement record, not the scene: at a drag's start the lifted card
// already hangs under the undo holder while its record still names the pile it left.
void SaveManager::Save() {
  SaveState state;
  if (auto* stats = MatchStatistics::instance) {
    state.moves = stats->moves();
    state.score = stats->score();
    state.vegasScore = stats->vegasScore();
  }
  if (stock) {
    state.stockState = stock->stockState();
    state.stockLimit = stock->stockLimit;
  }
  for (Card* card : gameCardsSet)
    if (card) state.cardsInfo.emplace(card, CardInfo(card->lastGoodParametres, card));
  saveList.push_back(state, gameCardsSet);
}

void SaveManager::RemoveLastSave() {
  if (!saveList.empty()) saveList.pop_back();
}

void SaveManager::ClearSaveList() {
  saveList.clear();
  RememberCardParameters();
}

void SaveManager::RememberCardParameters() {
  for (Card* c : gameCardsSet)
    if (c) c->SetLastGoodParametres();
}

void SaveManager::TryUndo() {
  if (!animationQueueController) return;
  host::BehaviourRef<SaveManager> self(this);
  animationQueueController->AddActionToQueue({"Undo", [self] {
                                                if (auto* s = self.get()) s->Undo();
                                              }});
}

void SaveManager::Undo() {
  noOfAnimations = 0;
  if (waste) waste->RegisterOnRefreshWasteAction(nullptr);
  allMovesSet = false;
  if (animationQueueController)
    animationQueueController->SetAnimationStatus(AnimationStatus::inProgress);
  if (saveList.empty()) {
    host::Log::Info("No moves to undo");
    if (animationQueueController) animationQueueController->CastNextAnimation();
    allMovesSet = true;
    return;
  }
  cardsToAnimate.clear();
  cardsToRotate.clear();
  const SaveState snapshot = saveList.back();
  saveList.pop_back();
  if (auto* stats = MatchStatistics::instance) {
    stats->setScore(snapshot.score);
    stats->setMoves(snapshot.moves);
    stats->setVegasScore(snapshot.vegasScore);
  }
  if (stock) stock->stockLimit = snapshot.stockLimit;
  for (Card* card : gameCardsSet) {
    if (!card) continue;
    const auto entry = snapshot.cardsInfo.find(card);
    if (entry != snapshot.cardsInfo.end()) RestoreCard(card, entry->second);
  }
  AnimCards();
  if (stock) stock->RefreshStockState(snapshot.stockState, false);
  allMovesSet = true;
  if (filteredCardList.empty() && cardsToRotate.empty()) CastNextAnimation();
}

// A card still in its saved pile keeps its place among the pile's cards (re-attaching it
// would make it the pile's top card); it only gets its saved height back.
void SaveManager::RestoreCard(Card* card, const CardInfo& info) {
  host::Node* cardNode = card->node();
  cardNode->SetActive(true);
  CheckIfCardNeedRotateAnim(card, info);
  host::Node* pile = info.GetParent();
  if (!pile) return;
  const host::Vec3 target = PileToWorld(pile, info.GetPos());
  if (cardNode->parent() == pile) {
    cardNode->SetPosition({cardNode->position().x, target.y, 0});
  } else if (IsAnimated(card)) {
    host::Log::Error("Dictionary has already key " + cardNode->name());
  } else {
    card->lastGoodParametres.lastCardAbove = info.GetCardAbove();
    card->SetReturnPoint(pile, target - pile->position());
    cardsToAnimate.emplace_back(card, info);
  }
  if (host::Node* parent = cardNode->parent()) parent->SendMessage("RefreshZone");
}

bool SaveManager::IsAnimated(const Card* card) const {
  return std::any_of(cardsToAnimate.begin(), cardsToAnimate.end(),
                     [card](const auto& entry) { return entry.first == card; });
}

void SaveManager::CheckIfCardNeedRotateAnim(Card* card, const CardInfo& cardInfo) {
  card->RegisterOnReverseAnimationFinishCB(nullptr);
  const bool upInStock = CheckIfPreviousCardParentIsStock(cardInfo) && !card->isReversed();
  if (upInStock || card->isReversed() != cardInfo.GetReversed()) cardsToRotate.push_back(card);
}

bool SaveManager::CheckIfPreviousCardParentIsStock(const CardInfo& cardInfo) {
  const host::Node* pile = cardInfo.GetParent();
  return pile && pile->GetComponent<Stock>();
}

bool SaveManager::CheckIfCurrentParentIsStock(const CardInfo& cardInfo) {
  const Card* card = cardInfo.GetCard();
  const host::Node* parent = card ? card->node()->parent() : nullptr;
  return parent && parent->GetComponent<Stock>();
}

// Waste cards return in card-set order and each lands on top; stock cards return in
// reverse order and each lands at the front, so both piles get back their old order. Of
// the cards bound for one tableau or foundation only the lowest flies: the others lie on it
// and travel with it.
std::vector<CardInfo> SaveManager::FilterCardsToAnimate() const {
  std::vector<CardInfo> result;
  auto savedIn = [](const CardInfo& info, const char* name) {
    const host::Node* pile = info.GetParent();
    return pile && pile->name() == name;
  };
  for (const auto& [card, info] : cardsToAnimate)
    if (savedIn(info, "Waste")) result.push_back(info);
  for (auto it = cardsToAnimate.rbegin(); it != cardsToAnimate.rend(); ++it)
    if (savedIn(it->second, "Stock")) result.push_back(it->second);
  std::vector<const CardInfo*> lowest;
  for (const auto& entry : cardsToAnimate) {
    // A plain reference, not a structured binding: clang 14 refuses to capture a binding.
    const CardInfo& info = entry.second;
    if (savedIn(info, "Waste") || savedIn(info, "Stock")) continue;
    auto same = std::find_if(lowest.begin(), lowest.end(), [&info](const CardInfo* other) {
      return other->GetParent() == info.GetParent();
    });
    if (same == lowest.end())
      lowest.push_back(&info);
    else if (info.GetChildOrder() < (*same)->GetChildOrder())
      *same = &info;
  }
  for (const CardInfo* info : lowest) result.push_back(*info);
  return result;
}

void SaveManager::AnimCards() {
  filteredCardList = FilterCardsToAnimate();
  noOfAnimations += static_cast<float>(filteredCardList.size());
  refreshWaste = false;
  for (const CardInfo& info : filteredCardList) {
    Card* card = info.GetCard();
    card->RegisterOnAnimationFinishCB(Callback(&SaveManager::FinishUndoAnimation));
    if (CheckIfPreviousCardParentIsStock(info) || CheckIfCurrentParentIsStock(info))
      refreshWaste = true;
    else
      card->ParentCardsBelow();
    if (auto* s = Sounds()) s->PlayPickCardSound();
    card->node()->SetParent(undoHolder, true);
    card->MoveCard(Constants::MOVE_ANIM_TIME);
  }
  for (Card* card : cardsToRotate) RotateCard(card);
}

void SaveManager::RotateCard(Card* card) {
  if (auto* s = Sounds()) s->PlayReverseCardSound();
  card->RegisterOnReverseAnimationFinishCB(Callback(&SaveManager::FinishUndoAnimation));
  noOfAnimations += 1;
  card->RotateCard(Constants::STOCK_ANIM_TIME);
}

// An undo that moved cards into or out of the stock ends once the waste has laid its cards
// out again. The completion unregisters itself there, so that a later refresh of the waste
// cannot end some other operation.
void SaveManager::FinishUndoAnimation() {
  noOfAnimations -= 1;
  if (noOfAnimations > 0 || !allMovesSet) return;
  if (!refreshWaste || !waste) {
    CastNextAnimation();
    return;
  }
  host::BehaviourRef<SaveManager> self(this);
  waste->RegisterOnRefreshWasteAction([self] {
    auto* s = self.get();
    if (!s) return;
    if (s->waste) s->waste->RegisterOnRefreshWasteAction(nullptr);
    s->CastNextAnimation();
  });
  waste->RefreshChildren();
  if (stock) stock->ResetStockCardsPos();
}

void SaveManager::CastNextAnimation() {
  noOfAnimations = 0;
  RememberCardParameters();
  if (stock) stock->RefreshStockState(false, true);
  if (animationQueueController) animationQueueController->CastNextAnimation();
}
