#pragma once
// One undo snapshot: the match counters, the stock's values and every card's placement,
// taken just before a move.

#include <unordered_map>

#include "undo/card_info.h"

class SaveState {
 public:
  int score = 0;
  int vegasScore = 0;
  int moves = 0;
  int exp = 0;  // carried, never used
  bool stockState = false;
  int stockLimit = 0;
  std::unordered_map<Card*, CardInfo> cardsInfo;

  SaveState() = default;
  // A deep copy: every entry copied as a CardInfo copies itself; exp is not carried.
  SaveState(const SaveState& other)
      : score(other.score),
        vegasScore(other.vegasScore),
        moves(other.moves),
        stockState(other.stockState),
        stockLimit(other.stockLimit),
        cardsInfo(other.cardsInfo) {}
  SaveState(SaveState&&) noexcept = default;
  SaveState& operator=(const SaveState&) = default;
  SaveState& operator=(SaveState&&) noexcept = default;
};
