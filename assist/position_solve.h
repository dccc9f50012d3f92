#pragma once
// A solve of the board's position away from the frame's thread, for the answers the game
// shows while the player plays on.

#include <cstddef>

#include "assist/background_task.h"
#include "assist/board_position.h"
#include "solver/solver.h"

// A solve's budget: its seconds where it has a thread, and where it goes on over frames, a
// slice of each (about four times as long on the wall); an answer not found in its time is
// not known.
solver::Budget BackgroundBudget(double threadSeconds, double frameSeconds, std::size_t maxBytes);

// Cancels the task's solve, if any, and starts solving the position.
void SolveInBackground(BackgroundTask<solver::Result>& task, const BoardPosition& position,
                       const solver::Budget& budget);
