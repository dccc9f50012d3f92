#include "solver/win_search.h"

#include <algorithm>

namespace solver::detail {
namespace {

// An expansion here costs several of a depth-first search's (every child is played and
// judged), so the clock is read more often, to keep a budget of a few milliseconds.
constexpr std::uint64_t kCheckEvery = 64;
constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;

// A card turned up is worth as much as a card home (weights found by trials on hard
// draw-three deals); the depth term keeps the search from running down one long line when a
// shorter one looks nearly as good. Counting cards that lie above a lower card of their own
// suit, or the talon's size, did not help.
int Evaluate(const SearchState& s, const WinWeights& w) {
  int home = 0;
  for (int suit = 0; suit < kSuits; ++suit) home += s.FoundationCount(suit);
  int hidden = 0;
  for (int k = 0; k < kTableaus; ++k) hidden += s.Down(k);
  return w.home * home - w.hidden * hidden;
}

}  // namespace

WinSearch::WinSearch(const Layout& layout, const Rules& rules, std::size_t maxBytes,
                     DeadCache& deadCache, std::function<bool()> stop, WinWeights weights)
    : stop_(std::move(stop)),
      weights_(weights),
      deadCache_(deadCache),
      maxBytes_(maxBytes),
      table_(maxBytes / 4) {
  state_.Load(layout, rules);
}

// The nodes' deque allocates blocks (of 512 bytes or 4 KiB, by library) and a map of them.
std::size_t WinSearch::NodeBytes(std::size_t count) {
  return count * sizeof(Node) * 33 / 32 + 8192;
}

std::size_t WinSearch::Bytes() const {
  return NodeBytes(nodes_.size()) + HeapBytes(heap_.capacity()) + table_.PeakBytes();
}

Verdict WinSearch::Finish(Verdict verdict) {
  done_ = verdict;
  nodes_.clear();
  heap_ = {};
  return verdict;
}

bool WinSearch::AddNode(std::uint32_t parent, const Move& move) {
  if (NodeBytes(nodes_.size() + 1) + HeapBytes(heap_.capacity()) > maxBytes_ * 3 / 4) return false;
  const std::uint16_t depth = parent == kNoParent ? 0 : nodes_[parent].depth + 1;
  nodes_.push_back(Node{parent, depth, kFoundation, move});
  at_ = static_cast<std::uint32_t>(nodes_.size() - 1);
  return true;
}

std::size_t WinSearch::HeapBytes(std::size_t capacity) {
  return capacity * sizeof(Open);
}

// Walks state_ from node at_ to `node`: back to their common ancestor, then down.
void WinSearch::GoTo(std::uint32_t node) {
  std::uint32_t a = at_;
  std::uint32_t b = node;
  std::vector<std::uint32_t>& down = path_;
  down.clear();
  while (nodes_[a].depth > nodes_[b].depth) {
    state_.Undo(nodes_[a].move);
    a = nodes_[a].parent;
  }
  while (nodes_[b].depth > nodes_[a].depth) {
    down.push_back(b);
    b = nodes_[b].parent;
  }
  while (a != b) {
    state_.Undo(nodes_[a].move);
    a = nodes_[a].parent;
    down.push_back(b);
    b = nodes_[b].parent;
  }
  for (auto it = down.rbegin(); it != down.rend(); ++it) state_.Apply(nodes_[*it].move);
  at_ = node;
}

void WinSearch::TakeLine(std::uint32_t node) {
  line_.clear();
  for (std::uint32_t n = node; nodes_[n].parent != kNoParent; n = nodes_[n].parent)
    line_.push_back(nodes_[n].move);
  std::reverse(line_.begin(), line_.end());
}

bool WinSearch::Play(Move move) {
  state_.Apply(move);
  if (AddNode(at_, move)) return true;
  state_.Undo(move);
  return false;
}

// Plays `move` from node at_ and settles the position it comes to; state_ ends where it began.
WinSearch::Child WinSearch::AddChild(const Move& move) {
  const std::uint32_t base = at_;
  const std::size_t mark = nodes_.size();
  if (!Play(move)) return Child::Full;
  return Settle(base, mark);
}

// From node `base`, moves have been played up to node at_, the first of them node `mark`:
// plays the safe moves after them, each as a node of its own, and opens the position it comes
// to unless it was seen before. Then state_ goes back to `base`.
WinSearch::Child WinSearch::Settle(std::uint32_t base, std::size_t mark) {
  Move m;
  while (state_.FindSafeMove(m))
    if (!Play(m)) return Child::Full;
  if (state_.OnlyFinishingLeft()) {
    while (!state_.AllHome() && state_.FindHomeMove(m))
      if (!Play(m)) return Child::Full;
    if (state_.AllHome()) {
      TakeLine(at_);
      return Child::Won;
    }
  }
  switch (table_.Add(state_.Key(), state_.Place())) {
    case TranspositionTable::Insert::Full:
      return Child::Full;
    case TranspositionTable::Insert::Present:
      GoTo(base);
      nodes_.resize(mark);
      return Child::Seen;
    case TranspositionTable::Insert::Added:
      break;
  }
  if (heap_.size() == heap_.capacity()) {
    const std::size_t bigger = std::max<std::size_t>(64, heap_.capacity() * 2);
    // While growing, both arrays are alive.
    if (NodeBytes(nodes_.size()) + HeapBytes(heap_.capacity() + bigger) > maxBytes_ * 3 / 4)
      return Child::Full;
    heap_.reserve(bigger);
  }
  Arrival arrival = kFoundation;
  for (std::size_t n = mark; n < nodes_.size(); ++n)
    arrival = std::min(arrival, ArrivalOf(nodes_[n].move));
  nodes_[at_].arrival = arrival;
  const int priority = Evaluate(state_, weights_) - weights_.depth * nodes_[at_].depth;
  heap_.push_back(Open{priority, order_++, at_});
  std::push_heap(heap_.begin(), heap_.end());
  GoTo(base);
  return Child::Added;
}

// A win found, or the memory cap reached, ends the search; a child seen or added does not.
std::optional<Verdict> WinSearch::EndOf(Child child) {
  switch (child) {
    case Child::Won:
      return Verdict::Won;
    case Child::Full:
      return Verdict::Unknown;
    case Child::Seen:
    case Child::Added:
      break;
  }
  return std::nullopt;
}

Verdict WinSearch::Run(std::uint64_t nodes) {
  if (done_) return *done_;
  if (nodes_.empty()) {
    // The root's node is 0; its safe moves hang below it.
    if (!AddNode(kNoParent, Move{})) return Finish(Verdict::Unknown);
    if (const auto end = EndOf(Settle(0, 1))) return Finish(*end);
  }
  while (expanded_ < nodes) {
    if (expanded_ % kCheckEvery == 0 && expanded_ > 0 && stop_ && stop_()) return Verdict::Unknown;
    // Every move some win needs is offered, and a position is opened only once: with none
    // left open, there is no win.
    if (heap_.empty()) return Finish(Verdict::Lost);
    std::pop_heap(heap_.begin(), heap_.end());
    const std::uint32_t node = heap_.back().node;
    heap_.pop_back();
    GoTo(node);
    ++expanded_;
    // A lost position can look promising for long: the proof of loss keeps the search out.
    // The root is not asked: the depth-first searches ask it.
    if (node != 0) {
      ProofRate& rate = proofRates_[nodes_[node].arrival];
      if (rate.WorthAsking()) {
        const bool dead = deadCache_.Dead(state_);
        rate.Count(dead);
        if (dead) continue;
      }
    }
    moves_.clear();
    state_.GenerateMoves(moves_, SearchState::MoveSet::Pruned);
    // Every child is entered at once: their slots in the table are fetched together.
    for (const Move& m : moves_) table_.Prefetch(state_.KeyAfter(m));
    for (const Move& m : moves_)
      if (const auto end = EndOf(AddChild(m))) return Finish(*end);
  }
  return Verdict::Unknown;
}

}  // namespace solver::detail
