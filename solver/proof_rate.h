// Whether to ask the proof of loss about a position. Leaving the proof out never changes an
// answer: it only cuts positions that are lost, and a position it is not asked about is
// searched instead, its children asked in turn, so a lost one is still found lost. How often
// the proof fires depends on the deal and on the move into the position (on hard deals: 80-90 %
// after uncovering a card, 3-50 % after a stock card goes to the tableau, 0-12 % after the
// other moves), and where it rarely fires, asking costs more than searching the few lost
// children it would cut. So each search keeps, per kind of arrival, how often the proof fired,
// and asks only where that is at least kWorthAsking percent, and for one position in kSample of
// the others, to follow the rate as it changes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "solver/search_state.h"

namespace solver::detail {

// How a position was entered, as the proof of loss sees it: the strongest of the move into
// it and the safe moves forced after it.
enum Arrival : std::uint8_t {
  kUncovered,
  kStockToTableau,
  kStockHome,
  kAmongFaceUp,
  kFoundation,
  kArrivals
};

inline Arrival ArrivalOf(const Move& m) {
  if (m.flipped) return kUncovered;
  switch (m.kind) {
    case MoveKind::TalonToTableau:
      return kStockToTableau;
    case MoveKind::TalonToFoundation:
      return kStockHome;
    case MoveKind::TableauToTableau:
      return kAmongFaceUp;
    case MoveKind::TableauToFoundation:
    case MoveKind::FoundationToTableau:
      break;
  }
  return kFoundation;
}

inline Arrival ArrivalOf(std::span<const Move> moves) {
  Arrival best = kFoundation;
  for (const Move& m : moves) best = std::min(best, ArrivalOf(m));
  return best;
}

// How often a proof fired lately: asked always while that is at least `Percent` percent,
// else for one position in `Sample`.
template <std::uint32_t Percent, std::uint32_t Sample>
struct FiringRate {
  static constexpr std::uint32_t kWarmUp = 64;
  static constexpr std::uint32_t kForget = 4096;
  static constexpr std::uint32_t kSample = Sample;
  static constexpr std::uint32_t kWorthAsking = Percent;
  std::uint32_t asked = 0;
  std::uint32_t dead = 0;
  std::uint32_t skipped = 0;

  bool WorthAsking() {
    return asked < kWarmUp || dead * 100 >= asked * kWorthAsking || ++skipped % kSample == 0;
  }
  void Count(bool wasDead) {
    ++asked;
    dead += wasDead;
    // Recent positions count more: a deal's middle game is not its opening.
    if (asked >= kForget) {
      asked /= 2;
      dead /= 2;
    }
  }
};
using ProofRate = FiringRate<40, 16>;

}  // namespace solver::detail
