#include "solver/solver.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "solver/dead_position.h"
#include "solver/search_state.h"
#include "solver/transposition_table.h"

namespace solver {
namespace {

using detail::Move;
using detail::MoveKind;
using detail::SearchState;
using detail::TranspositionTable;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kCheckEvery = 1024;

// Seconds on the wall, or spent by this thread on the processor.
double Now(bool processorTime) {
  if (processorTime) {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

PileRef Tableau(int k) {
  return {PileKind::Tableau, k};
}
PileRef Foundation(CardId c) {
  return {PileKind::Foundation, SuitOf(c)};
}
constexpr PileRef kWaste{PileKind::Waste, 0};
constexpr PileRef kStock{PileKind::Stock, 0};

// The player's steps for one solver move, read from the position before it.
void AppendSteps(const SearchState& s, const Move& m, std::vector<Step>& steps) {
  auto tap = [&] { steps.push_back(Step{Step::Kind::StockTap, kNoCard, kStock, kWaste, 0}); };
  auto play = [&](CardId c, PileRef from, PileRef to, int count) {
    steps.push_back(Step{Step::Kind::MoveCard, c, from, to, count});
  };
  switch (m.kind) {
    case MoveKind::TableauToFoundation: {
      const CardId c = s.TableauCard(m.from, s.TableauSize(m.from) - 1);
      play(c, Tableau(m.from), Foundation(c), 1);
      break;
    }
    case MoveKind::TableauToTableau:
      play(s.TableauCard(m.from, s.TableauSize(m.from) - m.count), Tableau(m.from), Tableau(m.to),
           m.count);
      break;
    case MoveKind::TalonToFoundation:
    case MoveKind::TalonToTableau: {
      const int n = s.TalonSize();
      int waste = s.Waste();
      if (m.recycle) {
        while (waste < n) {
          tap();
          waste = std::min(waste + s.Draw(), n);
        }
        tap();
        waste = 0;
      }
      while (waste < m.from) {
        tap();
        waste = std::min(waste + s.Draw(), n);
      }
      const CardId c = s.TalonCard(m.from - 1);
      play(c, kWaste, m.kind == MoveKind::TalonToTableau ? Tableau(m.to) : Foundation(c), 1);
      break;
    }
    case MoveKind::FoundationToTableau: {
      const CardId c = MakeCard(m.from, s.FoundationCount(m.from));
      play(c, PileRef{PileKind::Foundation, m.from}, Tableau(m.to), 1);
      break;
    }
  }
}

std::vector<Step> StepsOf(const Layout& layout, const Rules& rules, std::vector<Move> line) {
  SearchState s;
  s.Load(layout, rules);
  std::vector<Step> steps;
  for (Move& m : line) {
    AppendSteps(s, m, steps);
    s.Apply(m);
  }
  return steps;
}

// At most 256 KiB, and an eighth of the memory cap.
std::size_t DeadCacheSlots(std::size_t maxBytes) {
  std::size_t slots = std::size_t{1} << 15;
  while (slots > 1 && slots * sizeof(std::uint64_t) * 8 > maxBytes) slots /= 2;
  return slots;
}

class DepthFirstSearch {
 public:
  DepthFirstSearch(const Layout& layout, const Rules& rules, const Budget& budget,
                   SearchState::MoveSet moveSet)
      : budget_(budget),
        moveSet_(moveSet),
        deadCache_(DeadCacheSlots(budget.maxBytes)),
        table_(budget.maxBytes - deadCache_.size() * sizeof(std::uint64_t)),
        start_(Now(budget.processorTime)) {
    state_.Load(layout, rules);
  }

  Verdict Run() {
    frames_.emplace_back();
    Entry entry = Enter(frames_[0]);
    if (entry == Entry::Won) return Verdict::Won;
    if (entry == Entry::Stop) return Verdict::Unknown;
    if (entry == Entry::Dead) return Verdict::Lost;
    std::size_t depth = 0;
    for (;;) {
      Frame& frame = frames_[depth];
      if (frame.next < frame.moves.size()) {
        Move m = frame.moves[frame.next++];
        state_.Apply(m);
        line_.push_back(m);
        if (frames_.size() <= depth + 1) frames_.emplace_back();
        switch (Enter(frames_[depth + 1])) {
          case Entry::Won:
            return Verdict::Won;
          case Entry::Stop:
            return Verdict::Unknown;
          case Entry::Seen:
          case Entry::Dead:
            TakeBack(1);
            break;
          case Entry::Expanded:
            ++depth;
            break;
        }
        continue;
      }
      TakeBack(frame.forced);
      if (depth == 0) return Verdict::Lost;
      --depth;
      TakeBack(1);
    }
  }

  std::vector<Move>& Line() { return line_; }
  std::uint64_t Nodes() const { return nodes_; }
  std::size_t Bytes() const {
    return table_.PeakBytes() + deadCache_.size() * sizeof(std::uint64_t);
  }

 private:
  struct Frame {
    std::vector<Move> moves;
    std::size_t next = 0;
    int forced = 0;  // safe foundation moves made on entering
  };
  enum class Entry { Won, Seen, Dead, Expanded, Stop };

  void Play(Move m) {
    state_.Apply(m);
    line_.push_back(m);
  }

  void TakeBack(int count) {
    for (int i = 0; i < count; ++i) {
      state_.Undo(line_.back());
      line_.pop_back();
    }
  }

  Entry Enter(Frame& frame) {
    frame.forced = 0;
    Move m;
    while (state_.FindSafeMove(m)) {
      Play(m);
      ++frame.forced;
    }
    if (state_.OnlyFinishingLeft()) {
      while (!state_.AllHome() && state_.FindHomeMove(m)) {
        Play(m);
        ++frame.forced;
      }
      if (state_.AllHome()) return Entry::Won;
    }
    switch (table_.Add(state_.Key())) {
      case TranspositionTable::Insert::Present:
        TakeBack(frame.forced);
        return Entry::Seen;
      case TranspositionTable::Insert::Full:
        return Entry::Stop;
      case TranspositionTable::Insert::Added:
        break;
    }
    if (Dead()) {
      TakeBack(frame.forced);
      return Entry::Dead;
    }
    if (++nodes_ % kCheckEvery == 0 && OutOfBudget()) return Entry::Stop;
    if (budget_.maxNodes != 0 && nodes_ > budget_.maxNodes) return Entry::Stop;
    frame.moves.clear();
    frame.next = 0;
    state_.GenerateMoves(frame.moves, moveSet_);
    return Entry::Expanded;
  }

  // The proof of loss reads little more than where the cards lie, so positions that differ
  // in the stock's position often share one answer, kept in a small table of recent answers.
  bool Dead() {
    const std::uint64_t key = detail::DeadKey(state_) | 1u;
    std::uint64_t& slot = deadCache_[(key >> 17) & (deadCache_.size() - 1)];
    if ((slot | 1u) == key) return (slot & 1u) == 0;
    const bool dead = detail::ProvedDead(state_);
    slot = dead ? key & ~std::uint64_t{1} : key;
    return dead;
  }

  bool OutOfBudget() const {
    if (budget_.cancel && budget_.cancel->load(std::memory_order_relaxed)) return true;
    if (budget_.maxSeconds <= 0) return false;
    return Now(budget_.processorTime) - start_ > budget_.maxSeconds;
  }

  Budget budget_;
  SearchState::MoveSet moveSet_;
  std::vector<std::uint64_t> deadCache_;
  SearchState state_;
  TranspositionTable table_;
  std::vector<Frame> frames_;
  std::vector<Move> line_;
  std::uint64_t nodes_ = 0;
  double start_;
};

// One search of a solve: over fewer moves (its wins count), under looser rules (its losses
// count), or the full search (both count), each with its share of the budget.
struct Phase {
  Rules rules;
  SearchState::MoveSet moves;
  bool winsCount;
  bool lossesCount;
  double timeShare;       // of the whole budget's time
  std::uint64_t nodeCap;  // at most this many positions, and at most a third of the budget's
};

// Draw one with no end to recycling allows every line that the other rule sets allow: the
// stock and waste keep their order, and every card in them can be turned to the top.
bool Loosest(const Rules& rules) {
  return rules.draw == 1 && rules.recycles == kUnlimitedRecycles;
}

}  // namespace

const char* VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::Won:
      return "won";
    case Verdict::Lost:
      return "lost";
    case Verdict::Unknown:
      return "unknown";
    case Verdict::Invalid:
      return "invalid";
  }
  return "unknown";
}

std::string StepText(const Step& step) {
  if (step.kind == Step::Kind::StockTap) return "stock";
  auto pile = [](PileRef p) {
    switch (p.kind) {
      case PileKind::Tableau:
        return "T" + std::to_string(p.index);
      case PileKind::Foundation:
        return "F" + std::to_string(p.index);
      case PileKind::Waste:
        return std::string("W");
      case PileKind::Stock:
        return std::string("S");
    }
    return std::string("?");
  };
  std::string text = CardName(step.card) + " " + pile(step.from) + ">" + pile(step.to);
  if (step.count > 1) text += " x" + std::to_string(step.count);
  return text;
}

Result Solve(const Layout& layout, const Rules& rules, const Budget& budget) {
  const double start = Now(budget.processorTime);
  Result result;
  result.error = ValidateLayout(layout);
  if (rules.draw != 1 && rules.draw != 3) result.error = "draw must be 1 or 3";
  if (!result.error.empty()) {
    result.verdict = Verdict::Invalid;
    return result;
  }
  // First a search over fewer moves, which finds most wins sooner but proves no loss; then,
  // for the stricter rule sets, a search under the loosest rules, whose losses are losses
  // here too and often come much sooner; then the full search.
  constexpr std::uint64_t kPhaseNodes = 300000;
  std::vector<Phase> phases;
  if (budget.pruneMoves) {
    phases.push_back({rules, SearchState::MoveSet::Direct, true, false, 0.25, kPhaseNodes});
    if (!Loosest(rules))
      phases.push_back(
          {StandardRules(1), SearchState::MoveSet::Pruned, false, true, 0.3, kPhaseNodes * 3});
  }
  phases.push_back({rules,
                    budget.pruneMoves ? SearchState::MoveSet::Pruned : SearchState::MoveSet::All,
                    true, true, 1.0, 0});
  for (const Phase& phase : phases) {
    const bool last = &phase == &phases.back();
    Budget share = budget;
    const double spent = Now(budget.processorTime) - start;
    if (budget.maxSeconds > 0)
      share.maxSeconds =
          std::max(1e-9, std::min(budget.maxSeconds * phase.timeShare, budget.maxSeconds - spent));
    const std::uint64_t left = budget.maxNodes > result.nodes ? budget.maxNodes - result.nodes : 1;
    if (budget.maxNodes != 0) share.maxNodes = last ? left : std::min(left, budget.maxNodes / 3);
    if (!last && phase.nodeCap != 0)
      share.maxNodes =
          share.maxNodes == 0 ? phase.nodeCap : std::min(share.maxNodes, phase.nodeCap);
    DepthFirstSearch search(layout, phase.rules, share, phase.moves);
    const Verdict verdict = search.Run();
    result.nodes += search.Nodes();
    result.bytes = std::max(result.bytes, search.Bytes());
    if ((verdict == Verdict::Won && phase.winsCount) ||
        (verdict == Verdict::Lost && phase.lossesCount)) {
      result.verdict = verdict;
      if (verdict == Verdict::Won) result.line = StepsOf(layout, rules, search.Line());
      break;
    }
    if (budget.cancel && budget.cancel->load(std::memory_order_relaxed)) break;
  }
  result.seconds = Now(budget.processorTime) - start;
  return result;
}

}  // namespace solver
