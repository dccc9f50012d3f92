#include "solver/deal_number.h"

#include <utility>

namespace solver {
namespace {

// SplitMix64: small, fast and fully specified, so the orders never change under us.
class DealGenerator {
 public:
  explicit DealGenerator(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, bound), without the bias of a plain modulo.
  std::uint32_t Below(std::uint32_t bound) {
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t x;
    do x = Next();
    while (x >= limit);
    return static_cast<std::uint32_t>(x % bound);
  }

 private:
  std::uint64_t state_;
};

}  // namespace

std::array<CardId, kCards> DealOrder(DealNumber number) {
  std::array<CardId, kCards> order{};
  for (int i = 0; i < kCards; ++i) order[i] = static_cast<CardId>(i);
  DealGenerator generator(0x75707475726e0000ull ^ number);
  for (int i = kCards - 1; i > 0; --i) {
    const std::uint32_t j = generator.Below(static_cast<std::uint32_t>(i + 1));
    std::swap(order[i], order[j]);
  }
  return order;
}

}  // namespace solver
