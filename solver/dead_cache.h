// Answers of the proof of loss for recent positions. The proof reads little more than where
// the cards lie (DeadKey), so positions that differ in the stock's position often share one
// answer, and so do the searches of one solve under the same rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/dead_position.h"
#include "solver/search_state.h"

namespace solver::detail {

class DeadCache {
 public:
  // At most 256 KiB, and an eighth of `maxBytes`.
  explicit DeadCache(std::size_t maxBytes);

  // DeadProof's answer, from the cache when the same key was asked lately.
  bool Dead(const SearchState& state);
  std::size_t Bytes() const { return slots_.size() * sizeof(std::uint64_t); }

 private:
  std::vector<std::uint64_t> slots_;
  DeadProof proof_;
};

}  // namespace solver::detail
