#include "solver/transposition_table.h"

namespace solver::detail {
namespace {
constexpr std::size_t kFirstCapacity = std::size_t{1} << 14;
// Past this load, a table that may not grow reports itself full rather than crawl.
constexpr std::size_t kFullLoadPercent = 85;
}  // namespace

TranspositionTable::TranspositionTable(std::size_t maxBytes) : maxBytes_(maxBytes) {
  capacity_ = kFirstCapacity;
  while (capacity_ > 16 && capacity_ * sizeof(std::uint64_t) > maxBytes_) capacity_ /= 2;
  slots_ = std::make_unique<std::uint64_t[]>(capacity_);
  peakBytes_ = capacity_ * sizeof(std::uint64_t);
}

bool TranspositionTable::Grow() {
  const std::size_t bigger = capacity_ * 2;
  // While rehashing both tables are alive; the cap holds for the two together.
  const std::size_t during = (capacity_ + bigger) * sizeof(std::uint64_t);
  if (during > maxBytes_) return false;
  auto fresh = std::make_unique<std::uint64_t[]>(bigger);
  for (std::size_t i = 0; i < capacity_; ++i) {
    const std::uint64_t key = slots_[i];
    if (key == 0) continue;
    std::size_t s = SlotOf(key, bigger);
    while (fresh[s] != 0) s = (s + 1) & (bigger - 1);
    fresh[s] = key;
  }
  if (during > peakBytes_) peakBytes_ = during;
  slots_ = std::move(fresh);
  capacity_ = bigger;
  return true;
}

TranspositionTable::Insert TranspositionTable::Add(std::uint64_t key) {
  if (count_ * 2 >= capacity_ && !Grow() && count_ * 100 >= capacity_ * kFullLoadPercent)
    return Insert::Full;
  std::size_t s = SlotOf(key, capacity_);
  while (slots_[s] != 0) {
    if (slots_[s] == key) return Insert::Present;
    s = (s + 1) & (capacity_ - 1);
  }
  slots_[s] = key;
  ++count_;
  return Insert::Added;
}

}  // namespace solver::detail
