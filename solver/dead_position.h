// A cheap proof that a position is lost: some card can never go home even in a relaxed
// game where a stock or waste card, once it can be turned to the top, is always at hand and
// a card may take any number of others at once.
#pragma once

#include <cstdint>

#include "solver/proof_rate.h"
#include "solver/search_state.h"

namespace solver::detail {

// True only when no line of play from `state` wins: a proof, never a guess. Where the relaxed
// game brings every card home, ParkedTwinsStuck may still prove the loss.
bool ProvedDead(const SearchState& state);
// What the proofs read of the position: positions with one key share one answer.
std::uint64_t DeadKey(const SearchState& state);

// ProvedDead, and where that finds no loss, the count of empty piles (KingEntriesStuck) as
// well, asked where it pays. It costs about as much again as ProvedDead, and how often it
// fires depends on the deal: on a third of the positions ProvedDead leaves in some lost
// deals, on almost none in most. So it is asked while it fired on at least 5 % of the
// positions asked lately, and for one in 64 otherwise. One per search (or per searches that
// share answers), so that answers under a budget of positions stay the same from run to run.
class DeadProof {
 public:
  bool Dead(const SearchState& state);

 private:
  FiringRate<5, 64> kingEntries_;
};

}  // namespace solver::detail
