#include "app/state_board.h"

#include <string>
#include <utility>

#include "animation/animation_queue_controller.h"
#include "board/board_manager.h"
#include "board/foundation.h"
#include "board/stock.h"
#include "board/tableau.h"
#include "board/waste.h"
#include "host/engine.h"
#include "interaction/card.h"
#include "ui/base_panel.h"
#include "ui/ui_manager.h"

namespace app {

namespace {

// Depth first, so that the cards a shaking card carries for a moment stay in its pile.
StateJson CardsOf(const host::Node* pile) {
  StateJson cards = StateJson::array();
  for (const Card* card : pile->GetComponentsInChildren<Card>(true))
    cards.push_back({{"id", card->node()->name()}, {"up", !card->isReversed()}});
  return cards;
}

template <class Pile>
void AddPiles(StateJson& piles, const std::vector<Pile*>& list) {
  for (const Pile* pile : list) piles[pile->node()->name()] = CardsOf(pile->node());
}

}  // namespace

void FillPilesState(StateJson& state) {
  const BoardManager* board = BoardManager::instance;
  if (!board || !board->stock || !board->waste) return;
  StateJson piles = StateJson::object();
  piles["Stock"] = CardsOf(board->stock->node());
  piles["Waste"] = CardsOf(board->waste->node());
  AddPiles(piles, board->foundations);
  AddPiles(piles, board->tableaus);
  state["piles"] = std::move(piles);

  StateJson moving = StateJson::array();
  if (const host::Node* holder = host::Engine::Current().FindWithTag("UndoHolder"))
    for (const Card* card : holder->GetComponentsInChildren<Card>(true))
      moving.push_back(card->node()->name());
  state["moving"] = std::move(moving);
}

void FillBoardLockState(StateJson& state) {
  if (const BoardManager* board = BoardManager::instance)
    state["boardLocked"] = board->IsBoardLocked();
}

void FillQueueState(StateJson& state) {
  const auto* queue = host::FindObjectOfType<AnimationQueueController>(true);
  if (!queue) return;
  StateJson held = StateJson::array();
  for (const auto& [hold, name] : {std::pair{BoardHold::newGameRequest, "newGameRequest"},
                                   std::pair{BoardHold::deal, "deal"},
                                   std::pair{BoardHold::autocomplete, "autocomplete"},
                                   std::pair{BoardHold::finishedGame, "finishedGame"}})
    if (queue->IsHeldBy(hold)) held.push_back(name);
  state["queue"] = {{"status", std::string(EnumName(queue->animationStatus))},
                    {"current", queue->lastRunAnimation},
                    {"waiting", queue->actionQueue.size()},
                    {"cardsInMove", queue->cardsInMove},
                    {"held", held}};
}

void FillStockState(StateJson& state) {
  const BoardManager* board = BoardManager::instance;
  if (!board || !board->stock) return;
  const Stock* stock = board->stock;
  state["stockLimit"] = stock->stockLimit;
  state["stockState"] = stock->stockState();
  if (stock->refreshImage) state["recycleSign"] = stock->refreshImage->activeSelf();
}

void FillActivePanelsState(StateJson& state) {
  const UIManager* ui = UIManager::instance;
  if (!ui) return;
  StateJson panels = StateJson::array();
  for (const BasePanel* panel : ui->listPanel)
    if (panel) panels.push_back(panel->node()->name());
  state["panels"] = std::move(panels);
  StateJson active = StateJson::array();
  for (const host::Node* panel : ui->PanelNodes())
    if (panel && panel->activeInHierarchy()) active.push_back(panel->name());
  state["active"] = std::move(active);
}

namespace {
const bool registered = RegisterStateSection(StateRank::kPiles, FillPilesState) &&
                        RegisterStateSection(StateRank::kBoardLock, FillBoardLockState) &&
                        RegisterStateSection(StateRank::kQueue, FillQueueState) &&
                        RegisterStateSection(StateRank::kStock, FillStockState) &&
                        RegisterStateSection(StateRank::kPanels, FillActivePanelsState);
}  // namespace

}  // namespace app
