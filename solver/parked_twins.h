// A second proof of loss, for what the relaxed game of dead_position.cpp cannot see: cards
// that must lie in the tableau at one moment, each directly on a card of the next rank and
// the other colour, while too few of those cards are free to take them.
#pragma once

#include "solver/relaxed_game.h"

namespace solver::detail {

// True only when no line of play from the game's position wins: a proof, never a guess.
bool ParkedTwinsStuck(const RelaxedGame& game);

}  // namespace solver::detail
