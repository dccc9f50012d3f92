// The set of positions already searched, in one open-addressed table that doubles as it fills
// and never grows past its memory cap. A slot holds a position's key and the waste boundaries
// seen with it, so that a position some taps reach from one already seen counts as seen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "solver/search_state.h"

namespace solver::detail {

class TranspositionTable {
 public:
  explicit TranspositionTable(std::size_t maxBytes);

  enum class Insert { Added, Present, Full };
  // Present when the position, or one that taps reach it from, was added before.
  Insert Add(std::uint64_t key, WastePlace place);  // key must not be 0
  // Starts loading key's slot into the cache, so that an Add of it a little later does not
  // wait for memory. Changes nothing else.
  void Prefetch(std::uint64_t key) const {
    const std::size_t slot = SlotOf(key, capacity_);
    __builtin_prefetch(&keys_[slot]);
    __builtin_prefetch(&places_[slot]);
  }

  std::size_t PeakBytes() const { return peakBytes_; }
  std::size_t Count() const { return count_; }

 private:
  static std::size_t SlotOf(std::uint64_t key, std::size_t capacity) {
    return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ull) >> 20) & (capacity - 1);
  }
  bool Grow();

  std::unique_ptr<std::uint64_t[]> keys_;
  std::unique_ptr<std::uint16_t[]> places_;  // see Add
  std::size_t capacity_ = 0;
  std::size_t count_ = 0;
  std::size_t maxBytes_;
  std::size_t peakBytes_ = 0;
};

}  // namespace solver::detail
