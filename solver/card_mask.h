// Sets of cards as one 64-bit word, a bit per card, for the proofs that reason over many
// cards at once.
#pragma once

#include <cstdint>

#include "solver/card.h"

namespace solver::detail {

using Mask = std::uint64_t;

constexpr Mask Bit(int c) {
  return Mask{1} << c;
}

// Sets of kings, a bit per suit.
inline constexpr int kKingSets = 1 << kSuits;

constexpr Mask KingOf(int suit) {
  return Bit(MakeCard(suit, kRanks));
}

// The kings of the suits whose bits `set` holds.
constexpr Mask KingsOf(int set) {
  Mask kings = 0;
  for (int suit = 0; suit < kSuits; ++suit)
    if (set & (1 << suit)) kings |= KingOf(suit);
  return kings;
}

// The two cards a card may lie on in the tableau: the other colour, one rank higher (none
// for a king).
constexpr Mask ParentsOf(int c) {
  const int rank = RankOf(static_cast<CardId>(c)) + 1;
  if (rank > kRanks) return 0;
  return IsRed(static_cast<CardId>(c)) ? Bit(MakeCard(0, rank)) | Bit(MakeCard(3, rank))
                                       : Bit(MakeCard(1, rank)) | Bit(MakeCard(2, rank));
}

}  // namespace solver::detail
