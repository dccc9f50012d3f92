#include "solver/transposition_table.h"

namespace solver::detail {
namespace {
constexpr std::size_t kFirstCapacity = std::size_t{1} << 14;
// Past this load, a table that may not grow reports itself full rather than crawl.
constexpr std::size_t kFullLoadPercent = 85;
constexpr std::size_t kSlotBytes = sizeof(std::uint64_t) + sizeof(std::uint16_t);

// A slot's boundaries: for each of the three lanes, the lowest boundary seen (5 bits, all ones
// for none), and a bit for a boundary that every other reaches.
constexpr int kLaneBits = 5;
constexpr std::uint16_t kNoBoundary = (1u << kLaneBits) - 1;
constexpr std::uint16_t kNoneSeen = 0x7FFF;
constexpr std::uint16_t kReachedByAllSeen = 0x8000;

int LowestIn(std::uint16_t seen, int lane) {
  return (seen >> (lane * kLaneBits)) & kNoBoundary;
}

bool Covered(std::uint16_t seen, WastePlace place) {
  if (place.reachedByAll) return seen != kNoneSeen;
  return LowestIn(seen, place.lane) <= place.at;
}

std::uint16_t With(std::uint16_t seen, WastePlace place) {
  if (place.reachedByAll) return seen | kReachedByAllSeen;
  const int shift = place.lane * kLaneBits;
  return static_cast<std::uint16_t>((seen & ~(kNoBoundary << shift)) | (place.at << shift));
}
}  // namespace

TranspositionTable::TranspositionTable(std::size_t maxBytes) : maxBytes_(maxBytes) {
  capacity_ = kFirstCapacity;
  while (capacity_ > 16 && capacity_ * kSlotBytes > maxBytes_) capacity_ /= 2;
  keys_ = std::make_unique<std::uint64_t[]>(capacity_);
  places_ = std::make_unique<std::uint16_t[]>(capacity_);
  peakBytes_ = capacity_ * kSlotBytes;
}

bool TranspositionTable::Grow() {
  const std::size_t bigger = capacity_ * 2;
  // While rehashing both tables are alive; the cap holds for the two together.
  const std::size_t during = (capacity_ + bigger) * kSlotBytes;
  if (during > maxBytes_) return false;
  auto keys = std::make_unique<std::uint64_t[]>(bigger);
  auto places = std::make_unique<std::uint16_t[]>(bigger);
  for (std::size_t i = 0; i < capacity_; ++i) {
    const std::uint64_t key = keys_[i];
    if (key == 0) continue;
    std::size_t s = SlotOf(key, bigger);
    while (keys[s] != 0) s = (s + 1) & (bigger - 1);
    keys[s] = key;
    places[s] = places_[i];
  }
  if (during > peakBytes_) peakBytes_ = during;
  keys_ = std::move(keys);
  places_ = std::move(places);
  capacity_ = bigger;
  return true;
}

TranspositionTable::Insert TranspositionTable::Add(std::uint64_t key, WastePlace place) {
  if (count_ * 2 >= capacity_ && !Grow() && count_ * 100 >= capacity_ * kFullLoadPercent)
    return Insert::Full;
  std::size_t s = SlotOf(key, capacity_);
  while (keys_[s] != 0) {
    if (keys_[s] == key) {
      if (Covered(places_[s], place)) return Insert::Present;
      places_[s] = With(places_[s], place);
      return Insert::Added;
    }
    s = (s + 1) & (capacity_ - 1);
  }
  keys_[s] = key;
  places_[s] = With(kNoneSeen, place);
  ++count_;
  return Insert::Added;
}

}  // namespace solver::detail
