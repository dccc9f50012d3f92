// The relaxed game of the proofs of loss (solver/relaxed_game.h) stated a second time, card
// by card and rule by rule, with no masks and no shortcuts, for the tests to hold the
// solver's fixpoint against.
#pragma once

#include "solver/relaxed_game.h"
#include "solver/search_state.h"

namespace solver::testing {

// The least fixpoint of the relaxed game from `from`, where only the kings of `entering` may
// enter an empty pile; it does not stop early when every card is home.
detail::RelaxedFacts ReferenceRelaxedRun(const detail::SearchState& s, detail::Mask entering,
                                         detail::RelaxedFacts from);

}  // namespace solver::testing
