#include "solver/dead_cache.h"

namespace solver::detail {

DeadCache::DeadCache(std::size_t maxBytes) {
  std::size_t slots = std::size_t{1} << 15;
  while (slots > 1 && slots * sizeof(std::uint64_t) * 8 > maxBytes) slots /= 2;
  slots_.resize(slots);
}

// A slot holds the key with its lowest bit standing for the answer: 0 dead, 1 alive.
bool DeadCache::Dead(const SearchState& state) {
  const std::uint64_t key = DeadKey(state) | 1u;
  std::uint64_t& slot = slots_[(key >> 17) & (slots_.size() - 1)];
  if ((slot | 1u) == key) return (slot & 1u) == 0;
  const bool dead = proof_.Dead(state);
  slot = dead ? key & ~std::uint64_t{1} : key;
  return dead;
}

}  // namespace solver::detail
