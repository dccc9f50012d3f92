// Numbered deals: every 32-bit number names one order of the 52 cards, the same on every
// machine and in every version, so a deal can be replayed or shared by its number.
#pragma once

#include <array>
#include <cstdint>

#include "solver/card.h"

namespace solver {

using DealNumber = std::uint32_t;

// The card-pool order of deal `number`: a uniform shuffle of the deck (cards 0..51 in
// order) driven by a fixed generator seeded with the number.
std::array<CardId, kCards> DealOrder(DealNumber number);

}  // namespace solver
