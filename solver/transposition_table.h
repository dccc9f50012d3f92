// The set of positions already searched, as 64-bit keys in one open-addressed table that
// doubles as it fills and never grows past its memory cap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace solver::detail {

class TranspositionTable {
 public:
  explicit TranspositionTable(std::size_t maxBytes);

  enum class Insert { Added, Present, Full };
  Insert Add(std::uint64_t key);  // key must not be 0
  // Starts loading key's slot into the cache, so that an Add of it a little later does not
  // wait for memory. Changes nothing else.
  void Prefetch(std::uint64_t key) const { __builtin_prefetch(&slots_[SlotOf(key, capacity_)]); }

  std::size_t PeakBytes() const { return peakBytes_; }
  std::size_t Count() const { return count_; }

 private:
  static std::size_t SlotOf(std::uint64_t key, std::size_t capacity) {
    return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ull) >> 20) & (capacity - 1);
  }
  bool Grow();

  std::unique_ptr<std::uint64_t[]> slots_;
  std::size_t capacity_ = 0;
  std::size_t count_ = 0;
  std::size_t maxBytes_;
  std::size_t peakBytes_ = 0;
};

}  // namespace solver::detail
