// A proof of loss for what the relaxed game lets every king do at once: enter the one pile
// that ever empties. An empty pile takes one king, and that king stays at the bottom of a pile
// until its suit is home.
#pragma once

#include "solver/relaxed_game.h"

namespace solver::detail {

// True only when no line of play from the game's position wins: a proof, never a guess.
// Asked where the relaxed game in which every king not at the bottom of a pile may enter
// (MayEnter) brings every card home.
bool KingEntriesStuck(const RelaxedGame& game);
// The kings that may ever need to enter an empty pile: all but those at the bottom of one.
Mask MayEnter(const RelaxedGame& game);

}  // namespace solver::detail
