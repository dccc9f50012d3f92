#include "board_invariants.h"

#include <set>

#include "board/board_manager.h"
#include "board/foundation.h"
#include "board/stock.h"
#include "board/tableau.h"
#include "board/waste.h"
#include "host/engine.h"
#include "interaction/card.h"

namespace board_invariants {

namespace {

std::vector<const host::Node*> Piles(const BoardManager& board) {
  std::vector<const host::Node*> piles{board.stock->node(), board.waste->node()};
  for (const Foundation* f : board.foundations) piles.push_back(f->node());
  for (const Tableau* t : board.tableaus) piles.push_back(t->node());
  return piles;
}

std::string Face(const Card& card) {
  return (card.isReversed() ? "-" : "+") + card.node()->name();
}

void CheckFoundation(const host::Node& pile, std::vector<std::string>& faults) {
  const Card* first = nullptr;
  int rank = 0;
  for (const host::Node* child : pile.Children()) {
    const Card* c = child->GetComponent<Card>();
    if (!c) continue;
    if (!first) first = c;
    ++rank;
    if (static_cast<int>(c->cardValue) != rank || c->cardColor != first->cardColor ||
        c->isReversed())
      faults.push_back(pile.name() + ": " + Face(*c) + " out of order");
  }
}

// A drag in progress gives every pile an extra drop area; at rest none is left.
void CheckTableau(const host::Node& pile, bool dragAllowed, std::vector<std::string>& faults) {
  const Card* above = nullptr;
  for (const host::Node* child : pile.Children()) {
    const Card* c = child->GetComponent<Card>();
    if (!c) {
      if (!dragAllowed) faults.push_back(pile.name() + ": holds " + child->name());
      continue;
    }
    if (c->isReversed()) {
      if (above) faults.push_back(pile.name() + ": face-down " + c->node()->name() + " on top");
      continue;
    }
    if (above && (c->isRed() == above->isRed() ||
                  static_cast<int>(c->cardValue) + 1 != static_cast<int>(above->cardValue)))
      faults.push_back(pile.name() + ": " + Face(*c) + " on " + Face(*above));
    above = c;
  }
}

// Every card in a subtree, the carried ones included.
void CollectCards(const host::Node& n, std::vector<const Card*>& out) {
  for (const host::Node* child : n.Children()) {
    if (const Card* c = child->GetComponent<Card>()) out.push_back(c);
    CollectCards(*child, out);
  }
}

}  // namespace

std::vector<std::string> Faults(const BoardManager& board, bool inFlightAllowed) {
  std::vector<std::string> faults;
  std::vector<const Card*> cards;
  for (const host::Node* pile : Piles(board)) {
    for (const host::Node* child : pile->Children()) {
      const Card* c = child->GetComponent<Card>();
      if (!c) continue;
      cards.push_back(c);
      if (child->childCount() > 0 && !inFlightAllowed)
        faults.push_back(child->name() + " still carries cards");
      if (inFlightAllowed) CollectCards(*child, cards);
    }
  }
  // Cards fly under the undo holder, and beside the stock when they are dealt or recycled.
  const host::Node* air = host::Engine::Current().FindWithTag("UndoHolder");
  if (inFlightAllowed && air) CollectCards(*air, cards);
  if (const host::Node* beside = board.stock->node()->parent(); beside && inFlightAllowed)
    for (const host::Node* child : beside->Children())
      if (const Card* c = child->GetComponent<Card>()) {
        cards.push_back(c);
        CollectCards(*child, cards);
      }
  std::set<std::string> seen;
  for (const Card* c : cards)
    if (!seen.insert(c->node()->name()).second) faults.push_back(c->node()->name() + " twice");
  if (seen.size() != 52) faults.push_back(std::to_string(seen.size()) + " cards in play");
  for (const Foundation* f : board.foundations) CheckFoundation(*f->node(), faults);
  for (const Tableau* t : board.tableaus) CheckTableau(*t->node(), inFlightAllowed, faults);
  return faults;
}

Position CurrentPosition(const BoardManager& board) {
  Position position;
  for (const host::Node* pile : Piles(board)) {
    auto& cards = position[pile->name()];
    for (const host::Node* child : pile->Children())
      if (const Card* c = child->GetComponent<Card>()) cards.push_back(Face(*c));
  }
  return position;
}

Position DealtPosition(const BoardManager& board) {
  Position position;
  for (const host::Node* pile : Piles(board)) position[pile->name()];
  size_t p = 0;
  for (size_t i = 0; i < board.tableaus.size(); ++i)
    for (size_t j = 0; j <= i; ++j, ++p)
      position[board.tableaus[i]->node()->name()].push_back((j == i ? "+" : "-") +
                                                            board.cardsPool[p]->name());
  for (; p < board.cardsPool.size(); ++p)
    position[board.stock->node()->name()].push_back("-" + board.cardsPool[p]->name());
  return position;
}

std::string Difference(const Position& expected, const Position& actual) {
  std::string out;
  auto join = [](const std::vector<std::string>& cards) {
    std::string s;
    for (const std::string& c : cards) s += " " + c;
    return s;
  };
  for (const auto& [pile, cards] : expected) {
    auto it = actual.find(pile);
    const std::vector<std::string> none;
    const auto& got = it == actual.end() ? none : it->second;
    if (got != cards) out += pile + ": expected" + join(cards) + "; got" + join(got) + "\n";
  }
  return out;
}

}  // namespace board_invariants
