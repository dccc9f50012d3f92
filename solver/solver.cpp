#include "solver/solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "solver/dead_cache.h"
#include "solver/proof_rate.h"
#include "solver/search_state.h"
#include "solver/slice_search.h"
#include "solver/transposition_table.h"
#include "solver/win_search.h"

namespace solver {
namespace {

using detail::DeadCache;
using detail::Move;
using detail::MoveKind;
using detail::ProofRate;
using detail::SearchState;
using detail::SliceSearch;
using detail::TranspositionTable;
using detail::WinSearch;
using Clock = std::chrono::steady_clock;

// Positions every search gets in the first round, whatever the clock says, so that a budget
// of a few milliseconds still tries each (quick wins, quick proofs of loss).
constexpr std::uint64_t kFirstTurn = 1024;
// Positions between two looks at the clock: a slice of a frame ends within a fraction of a
// millisecond.
constexpr std::uint64_t kClockEvery = 128;
// The share of the budget (of time, or of positions) after which the late weights hold.
constexpr double kLateShare = 0.3;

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

}  // namespace

std::vector<Step> detail::StepsOf(const Layout& layout, const Rules& rules,
                                  std::vector<Move> line) {
  SearchState s;
  s.Load(layout, rules);
  std::vector<Step> steps;
  for (Move& m : line) {
    AppendSteps(s, m, steps);
    s.Apply(m);
  }
  return steps;
}

// A draw-three line played a card at a time: each turn of three (or of the one or two left)
// becomes as many single turns, which leave the stock and the waste in the same order, and
// a recycle stays one tap.
std::vector<Step> detail::AsSingleTurns(const Layout& layout, const std::vector<Step>& steps) {
  std::size_t stock = layout.stock.size(), waste = layout.waste.size();
  std::vector<Step> single;
  for (const Step& step : steps) {
    if (step.kind == Step::Kind::MoveCard) {
      if (step.from.kind == PileKind::Waste) --waste;
      single.push_back(step);
    } else if (stock == 0) {
      std::swap(stock, waste);
      single.push_back(step);
    } else {
      const std::size_t turned = std::min<std::size_t>(3, stock);
      stock -= turned;
      waste += turned;
      single.insert(single.end(), turned, step);
    }
  }
  return single;
}

namespace {

// A depth-first search that runs in slices: Run returns Unknown when its slice of positions
// runs out or the solve tells it to stop, and the next Run goes on from where it stopped.
class DepthFirstSearch final : public SliceSearch {
 public:
  DepthFirstSearch(const Layout& layout, const Rules& rules, std::size_t maxBytes,
                   SearchState::MoveSet moveSet, DeadCache& deadCache, std::function<bool()> stop)
      : moveSet_(moveSet), stop_(std::move(stop)), deadCache_(deadCache), table_(maxBytes) {
    state_.Load(layout, rules);
  }

  // Searches until it is decided, until `nodes` positions have been expanded in all, or
  // until `stop` says so (asked every kClockEvery positions); Unknown when stopped. Once decided
  // (or out of memory), it stays so.
  Verdict Run(std::uint64_t nodes) override {
    sliceEnd_ = nodes;
    if (done_) return *done_;
    if (frames_.empty()) {
      frames_.emplace_back();
      switch (Enter(frames_[0])) {
        case Entry::Won:
          return Finish(Verdict::Won);
        case Entry::Stop:
          frames_.clear();
          return Verdict::Unknown;
        case Entry::Full:
          return Finish(Verdict::Unknown);
        case Entry::Seen:
        case Entry::Dead:
          return Finish(Verdict::Lost);
        case Entry::Expanded:
          break;
      }
    }
    for (;;) {
      if (pending_) {
        // The move to frame depth_ + 1 is made; its position is still to be entered.
        const Entry entry = Enter(frames_[depth_ + 1]);
        if (entry == Entry::Stop) return Verdict::Unknown;
        pending_ = false;
        switch (entry) {
          case Entry::Won:
            return Finish(Verdict::Won);
          case Entry::Full:
            return Finish(Verdict::Unknown);
          case Entry::Seen:
          case Entry::Dead:
            TakeBack(1);
            break;
          case Entry::Expanded:
            ++depth_;
            break;
          case Entry::Stop:
            break;
        }
        continue;
      }
      Frame& frame = frames_[depth_];
      if (frame.next < frame.moves.size()) {
        // The move after this one is fetched while this one is entered.
        if (frame.next + 1 < frame.keys.size()) table_.Prefetch(frame.keys[frame.next + 1]);
        Play(frame.moves[frame.next++]);
        if (frames_.size() <= depth_ + 1) frames_.emplace_back();
        pending_ = true;
        continue;
      }
      TakeBack(frames_[depth_].forced);
      if (depth_ == 0) return Finish(Verdict::Lost);
      --depth_;
      TakeBack(1);
    }
  }

  bool Decided() const override { return done_.has_value(); }
  std::vector<Move>& Line() override { return line_; }
  std::uint64_t Nodes() const override { return nodes_; }
  std::size_t Bytes() const override { return table_.PeakBytes(); }

 private:
  struct Frame {
    std::vector<Move> moves;
    std::vector<std::uint64_t> keys;  // of the positions the moves lead to, before safe moves
    std::size_t next = 0;
    int forced = 0;  // safe foundation moves made on entering
  };
  enum class Entry { Won, Seen, Dead, Expanded, Stop, Full };

  Verdict Finish(Verdict verdict) {
    done_ = verdict;
    return verdict;
  }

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

  // Stop is answered before the position is touched, so that the next Run enters it again.
  Entry Enter(Frame& frame) {
    if (nodes_ >= sliceEnd_) return Entry::Stop;
    if (nodes_ % kClockEvery == 0 && nodes_ > 0 && stop_()) return Entry::Stop;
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
    switch (table_.Add(state_.Key(), state_.Place())) {
      case TranspositionTable::Insert::Present:
        TakeBack(frame.forced);
        return Entry::Seen;
      case TranspositionTable::Insert::Full:
        return Entry::Full;
      case TranspositionTable::Insert::Added:
        break;
    }
    ProofRate* rate =
        line_.size() > static_cast<std::size_t>(frame.forced) ? &RateOf(frame.forced) : nullptr;
    if (!rate || rate->WorthAsking()) {
      const bool dead = deadCache_.Dead(state_);
      if (rate) rate->Count(dead);
      if (dead) {
        TakeBack(frame.forced);
        return Entry::Dead;
      }
    }
    ++nodes_;
    frame.moves.clear();
    frame.next = 0;
    state_.GenerateMoves(frame.moves, moveSet_);
    // The table's slots for the children are fetched together, not one miss after another.
    frame.keys.resize(frame.moves.size());
    for (std::size_t i = 0; i < frame.moves.size(); ++i) {
      frame.keys[i] = state_.KeyAfter(frame.moves[i]);
      table_.Prefetch(frame.keys[i]);
    }
    return Entry::Expanded;
  }

  // The root is always asked; every other position by the rate of its kind of arrival.
  ProofRate& RateOf(int forced) {
    const auto moves = static_cast<std::size_t>(forced) + 1;
    return proofRates_[ArrivalOf(std::span<const Move>(line_).last(moves))];
  }

  SearchState::MoveSet moveSet_;
  std::function<bool()> stop_;
  DeadCache& deadCache_;
  SearchState state_;
  TranspositionTable table_;
  std::vector<Frame> frames_;
  std::vector<Move> line_;
  std::size_t depth_ = 0;
  bool pending_ = false;
  std::uint64_t nodes_ = 0;
  std::uint64_t sliceEnd_ = 0;
  std::optional<Verdict> done_;
  std::array<ProofRate, detail::kArrivals> proofRates_{};
};

// One search of a solve: over fewer moves (its wins count), under looser rules (its losses
// count), the best-first search for a win (its wins count), or the full search (both
// count). The searches take turns, each a slice of
// positions in proportion to its weight, so that none is cut off before the one that would
// decide gets its turn; the first to decide answers.
struct Phase {
  Rules rules;
  SearchState::MoveSet moves;
  bool winsCount;
  bool lossesCount;
  std::uint64_t weight;      // positions per turn, in slices
  std::uint64_t lateWeight;  // the same, once kLateShare of the budget is spent (0: no turn)
  std::uint64_t nodeCap;     // retired after this many positions (0: never)
  double memoryShare;        // of the memory cap
  bool bestFirst = false;    // a WinSearch, not a depth-first search; not in the first round
  detail::WinWeights winWeights{};
};

// Draw one with no end to recycling allows every line that the other rule sets allow: the
// stock and waste keep their order, and every card in them can be turned to the top.
bool Loosest(const Rules& rules) {
  return rules.draw == 1 && rules.recycles == kUnlimitedRecycles;
}

bool SameRules(const Rules& a, const Rules& b) {
  return a.draw == b.draw && a.recycles == b.recycles;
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

const char* LimitName(Limit limit) {
  switch (limit) {
    case Limit::None:
      return "none";
    case Limit::Time:
      return "time";
    case Limit::Positions:
      return "positions";
    case Limit::Memory:
      return "memory";
    case Limit::Cancelled:
      return "cancelled";
  }
  return "none";
}

std::string StepText(const Step& step) {
  if (step.kind == Step::Kind::StockTap) return "stock";
  // Appended, not prefixed: GCC 12 at -O3 warns falsely about a literal + std::string.
  auto numbered = [](char letter, int index) {
    std::string name(1, letter);
    name += std::to_string(index);
    return name;
  };
  auto pile = [&](PileRef p) {
    switch (p.kind) {
      case PileKind::Tableau:
        return numbered('T', p.index);
      case PileKind::Foundation:
        return numbered('F', p.index);
      case PileKind::Waste:
        return std::string("W");
      case PileKind::Stock:
        return std::string("S");
    }
    return std::string("?");
  };
  std::string text = CardName(step.card) + " " + pile(step.from) + ">" + pile(step.to);
  if (step.count > 1) {
    text += " x";
    text += std::to_string(step.count);
  }
  return text;
}

namespace {

// First a search over fewer moves, which finds most wins sooner but proves no loss; for the
// stricter rule sets, a search under the loosest rules, whose losses are losses here too and
// often come much sooner; a best-first search for the wins that the depth-first searches miss
// by taking a wrong turn early; and the full search.
std::vector<Phase> PhasesOf(const Rules& rules, const Budget& budget) {
  constexpr std::uint64_t kPhaseNodes = 300000;
  std::vector<Phase> phases;
  if (budget.pruneMoves) {
    const bool loosest = Loosest(rules);
    // In draw three with no end to recycling, a deal still open late in its budget is mostly
    // a lost one (often lost in draw one too) or a hard win: the fewer-moves search and the
    // first weighting, which find the easy wins, give their turns to the search under draw
    // one. Under the Vegas limits most losses come from the limit, which draw one lifts.
    const bool shift = rules.draw == 3 && rules.recycles == kUnlimitedRecycles;
    const std::uint64_t lateFewer = shift ? 0 : 2;
    const std::uint64_t lateFirst = shift ? 0 : 1;
    phases.push_back({rules, SearchState::MoveSet::Direct, true, false, 2, lateFewer,
                      kPhaseNodes * 3, loosest ? 0.35 : 0.25});
    // A draw-three win is a draw-one win, turn by turn, and draw three's smaller game finds
    // some of them where draw one's search loses itself.
    if (loosest)
      phases.push_back(
          {StandardRules(3), SearchState::MoveSet::Direct, true, false, 1, 0, kPhaseNodes, 0.05});
    if (!loosest)
      phases.push_back({StandardRules(1), SearchState::MoveSet::Pruned, false, true, 2,
                        shift ? 6u : 2u, kPhaseNodes * 3, 0.25});
    // Two weightings of the best-first search, each winning deals the other misses: the
    // second counts each move twice as much against a position.
    phases.push_back(
        {rules, SearchState::MoveSet::Pruned, true, false, 1, lateFirst, 0, 0.1, true});
    phases.push_back({rules, SearchState::MoveSet::Pruned, true, false, 1, 1, 0, 0.1, true,
                      detail::WinWeights{.depth = 8}});
  }
  phases.push_back({rules,
                    budget.pruneMoves ? SearchState::MoveSet::Pruned : SearchState::MoveSet::All,
                    true, true, 2, 2, 0, 0});
  double memoryLeft = 1.0;
  for (std::size_t i = 0; i + 1 < phases.size(); ++i) memoryLeft -= phases[i].memoryShare;
  phases.back().memoryShare = memoryLeft;
  return phases;
}

bool AnyLooser(const std::vector<Phase>& phases, const Rules& rules) {
  return std::any_of(phases.begin(), phases.end(),
                     [&](const Phase& p) { return !SameRules(p.rules, rules); });
}

}  // namespace

// The searches of one solve and whose turn it is (see Phase). A step that ends inside a turn
// leaves the rest of it to the next step.
class StepwiseSolve::Rounds {
 public:
  Rounds(const Layout& layout, const Rules& rules, const Budget& budget)
      : layout_(layout),
        rules_(rules),
        budget_(budget),
        phases_(PhasesOf(rules, budget)),
        // One cache of the proof's answers for the solve's rules, one for the other rules.
        deadCache_(budget.maxBytes / 2),
        looseDeadCache_(AnyLooser(phases_, rules) ? budget.maxBytes / 2 : 0) {
    const double start = Now(budget.processorTime);
    result_.error = ValidateLayout(layout);
    if (rules.draw != 1 && rules.draw != 3) result_.error = "draw must be 1 or 3";
    if (!result_.error.empty()) {
      result_.verdict = Verdict::Invalid;
      done_ = true;
      return;
    }
    const std::size_t tableBytes = budget.maxBytes - deadCache_.Bytes() - looseDeadCache_.Bytes();
    auto stop = [this] { return StopNow(); };
    for (const Phase& phase : phases_) {
      const auto bytes = static_cast<std::size_t>(tableBytes * phase.memoryShare);
      DeadCache& cache = SameRules(phase.rules, rules) ? deadCache_ : looseDeadCache_;
      if (phase.bestFirst)
        searches_.push_back(
            std::make_unique<WinSearch>(layout, phase.rules, bytes, cache, stop, phase.winWeights));
      else
        searches_.push_back(std::make_unique<DepthFirstSearch>(layout, phase.rules, bytes,
                                                               phase.moves, cache, stop));
    }
    spent_ = Now(budget.processorTime) - start;
  }

  bool Work(double seconds) {
    if (done_) return true;
    const double begin = Now(budget_.processorTime);
    stepEnd_ = seconds > 0 ? begin + seconds : 0;
    budgetEnd_ = budget_.maxSeconds > 0 ? begin + (budget_.maxSeconds - spent_) : 0;
    lateStart_ = budget_.maxSeconds > 0 ? begin + (kLateShare * budget_.maxSeconds - spent_) : 0;
    done_ = TakeTurns();
    spent_ += Now(budget_.processorTime) - begin;
    result_.nodes = Total();
    result_.bytes = deadCache_.Bytes() + looseDeadCache_.Bytes();
    for (const auto& search : searches_) result_.bytes += search->Bytes();
    result_.seconds = spent_;
    return done_;
  }

  const Result& result() const { return result_; }

 private:
  // True once the answer is in; false when the step ended first.
  bool TakeTurns() {
    for (;;) {
      if (result_.verdict != Verdict::Unknown) return true;
      if (next_ == searches_.size()) {
        // Every search is decided or capped, none with an answer that counts: the last
        // ones stopped on their share of the memory.
        if (!live_) return Stopped(Limit::Memory);
        late_ = late_ || PastLateStart();
        firstRound_ = false;
        live_ = false;
        next_ = 0;
      }
      SliceSearch& search = *searches_[next_];
      const Phase& phase = phases_[next_];
      if (search.Decided() || (phase.nodeCap != 0 && search.Nodes() >= phase.nodeCap) ||
          (!firstRound_ && Weight(phase) == 0)) {
        ++next_;
        continue;
      }
      if (firstRound_ && phase.bestFirst) {
        live_ = true;
        ++next_;
        continue;
      }
      const double now = Now(budget_.processorTime);
      if (Cancelled()) return Stopped(Limit::Cancelled);
      if (!firstRound_ && PastBudget(now)) return Stopped(Limit::Time);
      if (PastStep(now)) return false;
      if (!turnEnd_) {
        turnEnd_ = TurnEnd(search, phase);
        if (!turnEnd_) return Stopped(Limit::Positions);
      }
      const Verdict verdict = search.Run(*turnEnd_);
      // Stopped by the clock or the cancel flag: the checks above tell which.
      if (!search.Decided() && search.Nodes() < *turnEnd_) continue;
      turnEnd_.reset();
      if ((verdict == Verdict::Won && phase.winsCount) ||
          (verdict == Verdict::Lost && phase.lossesCount)) {
        result_.verdict = verdict;
        if (verdict == Verdict::Won) {
          result_.line = detail::StepsOf(layout_, phase.rules, search.Line());
          if (phase.rules.draw == 3 && rules_.draw == 1)
            result_.line = detail::AsSingleTurns(layout_, result_.line);
        }
      }
      live_ |= !search.Decided();
      ++next_;
    }
  }

  bool Stopped(Limit limit) {
    result_.limit = limit;
    return true;
  }

  // Where the search's turn ends, in positions; none when the budget's positions are spent.
  std::optional<std::uint64_t> TurnEnd(const SliceSearch& search, const Phase& phase) const {
    constexpr std::uint64_t kSlice = 8192;
    std::uint64_t until = search.Nodes() + (firstRound_ ? kFirstTurn : kSlice * Weight(phase));
    if (phase.nodeCap != 0) until = std::min(until, phase.nodeCap);
    if (budget_.maxNodes != 0) {
      const std::uint64_t spent = Total();
      if (spent >= budget_.maxNodes) return std::nullopt;
      until = std::min(until, search.Nodes() + (budget_.maxNodes - spent));
    }
    return until;
  }

  // Asked by the searches as they go. The first round is cut only by the step's end, so that
  // every search gets its first turn however small the budget.
  bool StopNow() const {
    if (Cancelled()) return true;
    const double now = Now(budget_.processorTime);
    return PastStep(now) || (!firstRound_ && PastBudget(now));
  }
  std::uint64_t Weight(const Phase& phase) const { return late_ ? phase.lateWeight : phase.weight; }
  bool PastLateStart() const {
    return (lateStart_ > 0 && Now(budget_.processorTime) > lateStart_) ||
           (budget_.maxNodes != 0 && Total() >= kLateShare * static_cast<double>(budget_.maxNodes));
  }
  bool Cancelled() const {
    return budget_.cancel && budget_.cancel->load(std::memory_order_relaxed);
  }
  bool PastStep(double now) const { return stepEnd_ > 0 && now > stepEnd_; }
  bool PastBudget(double now) const { return budgetEnd_ > 0 && now > budgetEnd_; }

  std::uint64_t Total() const {
    std::uint64_t nodes = 0;
    for (const auto& search : searches_) nodes += search->Nodes();
    return nodes;
  }

  Layout layout_;
  Rules rules_;
  Budget budget_;
  std::vector<Phase> phases_;
  DeadCache deadCache_;
  DeadCache looseDeadCache_;
  std::vector<std::unique_ptr<SliceSearch>> searches_;
  Result result_;
  bool done_ = false;
  double spent_ = 0;      // seconds worked, in every step so far
  double stepEnd_ = 0;    // 0: none
  double budgetEnd_ = 0;  // 0: none
  double lateStart_ = 0;  // 0: none
  bool late_ = false;     // the rounds take Phase::lateWeight
  bool firstRound_ = true;
  bool live_ = false;  // some search of this round can still go on
  std::size_t next_ = 0;
  std::optional<std::uint64_t> turnEnd_;  // the turn under way, if a step ended inside it
};

StepwiseSolve::StepwiseSolve(const Layout& layout, const Rules& rules, const Budget& budget)
    : rounds_(std::make_unique<Rounds>(layout, rules, budget)) {}

StepwiseSolve::~StepwiseSolve() = default;

std::optional<Result> StepwiseSolve::Work(double seconds) {
  if (!rounds_->Work(seconds)) return std::nullopt;
  return rounds_->result();
}

Result Solve(const Layout& layout, const Rules& rules, const Budget& budget) {
  return *StepwiseSolve(layout, rules, budget).Work(0);
}

}  // namespace solver
