// A best-first search for a win: it always goes on from the most promising position seen so
// far (most cards home and turned up, for the fewest moves), not from the deepest. A depth-first
// search that takes a wrong turn early can spend its whole budget below it; this one leaves such a
// subtree as soon as a position elsewhere looks better. It proves no loss: its wins count, nothing
// else.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "solver/dead_cache.h"
#include "solver/proof_rate.h"
#include "solver/slice_search.h"
#include "solver/transposition_table.h"

namespace solver::detail {

// How the search scores a position: higher is more promising.
struct WinWeights {
  int home = 10;    // per card home
  int hidden = 10;  // per face-down card, taken off
  int depth = 4;    // per move from the solve's position, taken off
};

class WinSearch final : public SliceSearch {
 public:
  // `stop` is asked every 64 positions whether the solve's time is up (not before the first
  // 64). The transposition table takes a quarter of `maxBytes`, the tree the rest. The proof
  // of loss's answers come from `deadCache`, shared with the solve's other searches under
  // the same rules.
  WinSearch(const Layout& layout, const Rules& rules, std::size_t maxBytes, DeadCache& deadCache,
            std::function<bool()> stop, WinWeights weights = {});

  Verdict Run(std::uint64_t nodes) override;
  bool Decided() const override { return done_.has_value(); }
  std::vector<Move>& Line() override { return line_; }
  std::uint64_t Nodes() const override { return expanded_; }
  std::size_t Bytes() const override;

 private:
  // A position of the search tree: the move that leads to it from its parent's position.
  struct Node {
    std::uint32_t parent;
    std::uint16_t depth;
    Arrival arrival = kFoundation;  // the move into it, as the proof of loss sees it
    Move move;
  };
  struct Open {
    std::int32_t priority;
    std::uint32_t order;  // among equals, the newest first
    std::uint32_t node;
    bool operator<(const Open& o) const {
      return priority != o.priority ? priority < o.priority : order < o.order;
    }
  };
  enum class Child { Won, Added, Seen, Full };
  static std::optional<Verdict> EndOf(Child child);

  Verdict Finish(Verdict verdict);
  void GoTo(std::uint32_t node);
  Child AddChild(const Move& move);
  Child Settle(std::uint32_t base, std::size_t mark);
  bool Play(Move move);
  bool AddNode(std::uint32_t parent, const Move& move);
  static std::size_t NodeBytes(std::size_t count);
  static std::size_t HeapBytes(std::size_t capacity);
  void TakeLine(std::uint32_t node);

  std::function<bool()> stop_;
  WinWeights weights_;
  DeadCache& deadCache_;
  std::array<ProofRate, kArrivals> proofRates_{};
  std::size_t maxBytes_;
  SearchState state_;
  TranspositionTable table_;
  std::deque<Node> nodes_;
  std::vector<Open> heap_;
  std::vector<Move> moves_;
  std::vector<Move> line_;
  std::vector<std::uint32_t> path_;
  std::uint32_t at_ = 0;  // the node that state_ shows
  std::uint32_t order_ = 0;
  std::uint64_t expanded_ = 0;
  std::optional<Verdict> done_;
};

}  // namespace solver::detail
