// A cheap proof that a position is lost: some card can never go home even in a relaxed
// game where a stock or waste card, once it can be turned to the top, is always at hand and
// a card may take any number of others at once.
#pragma once

#include <cstdint>

#include "solver/search_state.h"

namespace solver::detail {

// True only when no line of play from `state` wins: a proof, never a guess. Where the relaxed
// game brings every card home, ParkedTwinsStuck may still prove the loss.
bool ProvedDead(const SearchState& state);
// What the proofs read of the position: positions with one key share one answer.
std::uint64_t DeadKey(const SearchState& state);

// ProvedDead, and where that finds no loss, the count of empty piles (KingEntriesStuck) as
// well, asked where it pays. It costs about as much again as ProvedDead, and how often it
// fires depends on the deal: on a third of the positions ProvedDead leaves of some lost
// deals, on almost none of others. So it keeps how often the count fired, and asks it only
// while that is at least kWorthAsking percent, and for one position in kSample otherwise.
// One per search (or per searches that share answers), so that answers under a budget of
// positions stay the same from run to run.
class DeadProof {
 public:
  bool Dead(const SearchState& state);

 private:
  static constexpr std::uint32_t kWarmUp = 64;
  static constexpr std::uint32_t kForget = 4096;
  static constexpr std::uint32_t kSample = 64;
  static constexpr std::uint32_t kWorthAsking = 5;
  std::uint32_t asked_ = 0;
  std::uint32_t fired_ = 0;
  std::uint32_t skipped_ = 0;
};

}  // namespace solver::detail
