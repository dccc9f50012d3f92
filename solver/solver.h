// An exact Klondike solver: won (with a winning line), lost (proved), or unknown when the
// budget of nodes, time or memory runs out first. Knows every face-down card.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "solver/layout.h"
#include "solver/rules.h"

namespace solver {

enum class Verdict { Won, Lost, Unknown, Invalid };
const char* VerdictName(Verdict verdict);

enum class PileKind : std::uint8_t { Tableau, Foundation, Waste, Stock };
struct PileRef {
  PileKind kind = PileKind::Tableau;
  int index = 0;  // tableau 0..6; for a foundation, the suit it holds
  bool operator==(const PileRef&) const = default;
};

// One thing the player does: a tap on the stock (it turns cards over, or recycles the waste
// when the stock is empty), or a card (with the cards lying on it) taken to another pile.
struct Step {
  enum class Kind : std::uint8_t { StockTap, MoveCard } kind = Kind::StockTap;
  CardId card = kNoCard;
  PileRef from;
  PileRef to;
  int count = 1;  // cards that travel together, the moved card being the bottom one
  bool operator==(const Step&) const = default;
};

std::string StepText(const Step& step);

struct Budget {
  std::uint64_t maxNodes = 0;  // 0: no node limit
  double maxSeconds = 1.0;     // 0 or less: no time limit
  // Count the time this thread spent on the processor instead of the time on the wall, so
  // that a busy machine does not eat into the budget (benchmarks).
  bool processorTime = false;
  std::size_t maxBytes = 256u << 20;          // transposition table memory, never exceeded
  const std::atomic<bool>* cancel = nullptr;  // set to stop early with Unknown
  // Off: also the moves that the pruning proves can wait, so as to check the pruning.
  bool pruneMoves = true;
};

// For an Unknown answer, what ended the solve first.
enum class Limit { None, Time, Positions, Memory, Cancelled };
const char* LimitName(Limit limit);

struct Result {
  Verdict verdict = Verdict::Unknown;
  Limit limit = Limit::None;  // for Unknown: the budget that ran out
  std::vector<Step> line;     // for Won: from the given position to every card home
  std::uint64_t nodes = 0;    // positions expanded
  double seconds = 0;         // on the wall, or on the processor with Budget::processorTime
  std::size_t bytes = 0;      // peak memory of the transposition table
  std::string error;          // for Invalid: what is wrong with the layout
};

Result Solve(const Layout& layout, const Rules& rules, const Budget& budget = {});

// A solve worked on in steps, for a caller that has only slices of time (a frame's, where
// there are no threads): each Work spends at most the time it is given, and the next goes on
// where it stopped. The budget's time counts only the time spent working.
class StepwiseSolve {
 public:
  StepwiseSolve(const Layout& layout, const Rules& rules, const Budget& budget = {});
  ~StepwiseSolve();
  StepwiseSolve(const StepwiseSolve&) = delete;
  StepwiseSolve& operator=(const StepwiseSolve&) = delete;

  // Works for at most `seconds` more (0 or less: until the budget ends); the result once the
  // answer is in, decided or not.
  std::optional<Result> Work(double seconds);

 private:
  class Rounds;
  std::unique_ptr<Rounds> rounds_;
};

}  // namespace solver
