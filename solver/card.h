// Card identity as the solver sees it: the game's card number, 13 x suit + (rank - 1), with
// suits clubs, diamonds, hearts, spades in that order.
#pragma once

#include <cstdint>
#include <string>

namespace solver {

using CardId = std::uint8_t;

inline constexpr int kCards = 52;
inline constexpr int kSuits = 4;
inline constexpr int kRanks = 13;
inline constexpr int kTableaus = 7;
inline constexpr int kTalonCards = 24;
inline constexpr CardId kNoCard = 0xFF;

constexpr int SuitOf(CardId c) {
  return c / kRanks;
}
// 1 = Ace ... 13 = King.
constexpr int RankOf(CardId c) {
  return c % kRanks + 1;
}
constexpr bool IsRed(CardId c) {
  return SuitOf(c) == 1 || SuitOf(c) == 2;
}
constexpr CardId MakeCard(int suit, int rank) {
  return static_cast<CardId>(suit * kRanks + rank - 1);
}
// True when `upper` may lie on `lower` in a tableau: other colour, one rank lower.
constexpr bool FitsOnTableau(CardId upper, CardId lower) {
  return IsRed(upper) != IsRed(lower) && RankOf(upper) + 1 == RankOf(lower);
}

// "KS", "TD", "AH": rank then suit letter, for logs and test fixtures.
std::string CardName(CardId c);
// Reads the short name back; kNoCard when it is not one.
CardId ParseCard(const std::string& name);

}  // namespace solver
