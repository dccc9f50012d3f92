// A whole position, every card included, the way the board shows it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "solver/card.h"

namespace solver {

struct Layout {
  std::array<std::vector<CardId>, kTableaus> tableau;  // bottom card first
  std::array<int, kTableaus> faceDown{};               // face-down cards at the bottom of each
  std::array<int, kSuits> foundation{};                // cards of each suit on the foundations
  std::vector<CardId> waste;                           // oldest first, top card last
  std::vector<CardId> stock;                           // the next card turned over first
};

// The deal of a 52-card order: tableau k takes positions k(k+1)/2 .. k(k+1)/2 + k, bottom
// to top, only the top one face up; positions 28..51 stay in the stock, 28 first.
Layout DealLayout(const std::array<CardId, kCards>& order);

// Empty when the layout is a position of the game; otherwise what is wrong with it. Every
// card must be present exactly once, the foundations must hold their lowest cards, and the
// face-up part of each tableau must be a run of alternating colours.
std::string ValidateLayout(const Layout& layout);

// True when every card is on the foundations.
bool IsWon(const Layout& layout);

}  // namespace solver
